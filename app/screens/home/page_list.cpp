#include "screens/home/page_list.h"

namespace pagelist {

bool lastPage(std::optional<std::int64_t> total, std::int64_t offset, std::size_t received,
              std::int64_t pageSize)
{
    // An empty page ends it whatever total the server claims.
    if (received == 0)
        return true;
    if (total == -1)
        return received < static_cast<std::size_t>(pageSize);
    return offset >= total.value_or(0);
}

} // namespace pagelist
