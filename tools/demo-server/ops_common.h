#pragma once

#include "operations.h"
#include "seed_data.h"

#include <optional>
#include <string>

namespace demo {

// The shop named by "config_id"; on a problem, `refusalOut` holds the reply to send.
const seed::Shop* shopFromQuery(Call& call, Json& refusalOut);
// The shop whose id is in the path.
const seed::Shop* shopFromPath(Call& call, Json& refusalOut);

struct Paging {
    std::int64_t offset = 0;
    std::int64_t limit = 20;
};
// "offset" and "limit" from the query; on a problem, `refusalOut` holds the reply to send.
std::optional<Paging> pagingFromQuery(Call& call, Json& refusalOut);

std::optional<double> numberField(const Json& object, const char* key);
// A statement's "coins": false, or an object of coin ids to whole counts.
bool coinsAreValid(const Json& statement);

} // namespace demo
