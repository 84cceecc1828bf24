/*
 * Turns raw parts of a request into checked values for the operations: a shop, a page, a number, a
 * coin map. The shop and paging helpers fill `refusalOut` with a finished reply when they return
 * null or nothing, and the caller returns it unchanged; on success they leave it alone. The two
 * helpers for JSON bodies only report whether the value is usable, and the caller words the
 * refusal.
 */
#include "ops_common.h"

namespace demo {

namespace {

// Has three outcomes: nothing when the parameter is absent, -1 when it is there but malformed or
// negative, otherwise its value. This lets callers put a default in place of an absent parameter
// without hiding a wrong one.
std::optional<std::int64_t> decimalParameter(Call& call, const char* name)
{
    const auto text = call.request.queryValue(QString::fromLatin1(name));
    if (!text)
        return std::nullopt;
    bool ok = false;
    const qlonglong value = text->toLongLong(&ok);
    if (!ok || value < 0)
        return -1;
    return value;
}

const seed::Shop* knownShop(std::int64_t id, Json& refusalOut)
{
    const seed::Shop* shop = seed::findShop(id);
    if (!shop)
        refusalOut = refusal("Unknown shop " + std::to_string(id) + ".", 404);
    return shop;
}

} // namespace

const seed::Shop* shopFromQuery(Call& call, Json& refusalOut)
{
    const auto id = decimalParameter(call, "config_id");
    if (!id || *id < 0) {
        refusalOut = refusal("\"config_id\" must be the shop id in decimal.");
        return nullptr;
    }
    return knownShop(*id, refusalOut);
}

const seed::Shop* shopFromPath(Call& call, Json& refusalOut)
{
    return knownShop(call.pathId, refusalOut);
}

std::optional<Paging> pagingFromQuery(Call& call, Json& refusalOut)
{
    constexpr std::int64_t kMaxLimit = 200;
    Paging paging;
    const auto offset = decimalParameter(call, "offset");
    const auto limit = decimalParameter(call, "limit");
    paging.offset = offset.value_or(0);
    paging.limit = limit.value_or(20);
    // The defaults replace absent parameters only, so "offset=abc" arrives here as -1 and is
    // refused. A limit of 0 or 200 passes, 201 does not.
    if (paging.offset < 0 || paging.limit < 0 || paging.limit > kMaxLimit) {
        refusalOut = refusal("\"offset\" and \"limit\" must be whole numbers, limit at most " +
                             std::to_string(kMaxLimit) + ".");
        return std::nullopt;
    }
    return paging;
}

std::optional<double> numberField(const Json& object, const char* key)
{
    const auto it = object.find(key);
    if (it == object.end() || !it->is_number())
        return std::nullopt;
    return it->get<double>();
}

bool coinsAreValid(const Json& statement)
{
    const auto coins = statement.find("coins");
    if (coins == statement.end() || *coins == Json(false))
        return true;
    if (!coins->is_object())
        return false;
    for (const auto& [id, count] : coins->items()) {
        // The empty id needs its own test, since find_first_not_of finds nothing wrong in an empty
        // string. A count written as 2.0 is a floating-point number in JSON and is refused.
        if (!count.is_number_integer() || id.empty() ||
            id.find_first_not_of("0123456789") != std::string::npos)
            return false;
    }
    return true;
}

} // namespace demo
