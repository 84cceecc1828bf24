#include "screens/home/page_list.h"

#include <iterator>
#include <limits>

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

bool SeenIds::add(const std::optional<std::int64_t>& id)
{
    const std::int64_t value = id.value_or(std::numeric_limits<std::int64_t>::min());
    auto after = m_runs.upper_bound(value); // the first run that starts after the id
    if (after != m_runs.begin()) {
        const auto before = std::prev(after);
        if (value <= before->second)
            return false;
        if (before->second + 1 == value) {
            before->second = value;
            // `value` is below the next run's first id, so `value + 1` cannot overflow.
            if (after != m_runs.end() && after->first == value + 1) {
                before->second = after->second;
                m_runs.erase(after);
            }
            return true;
        }
    }
    if (after != m_runs.end() && after->first == value + 1) {
        const std::int64_t last = after->second;
        m_runs.erase(after);
        m_runs.emplace(value, last);
        return true;
    }
    m_runs.emplace_hint(after, value, value);
    return true;
}

} // namespace pagelist
