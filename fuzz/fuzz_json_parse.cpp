// The JSON parser every reply and stored record goes through: malformed text and text nested deeper
// than the limit are refused with the parser's errors; what it accepts is within the limit and reads
// back the same once written.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "models/common/json_fields.h"

namespace {

std::size_t depth(const json::Json& value)
{
    std::size_t deepest = 0;
    if (value.is_structured()) {
        for (const auto& child : value)
            deepest = std::max(deepest, depth(child));
        return deepest + 1;
    }
    return 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    json::Json value;
    try {
        value = json::parse(text);
    } catch (const json::Json::exception&) {
        return 0;
    }
    if (depth(value) > json::kMaxNesting)
        std::abort();
    const json::Json again = json::parse(json::toText(value));
    if (json::toText(again) != json::toText(value))
        std::abort();
    return 0;
}
