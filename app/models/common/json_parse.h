#pragma once

#include <cstddef>
#include <string_view>

#include <nlohmann/json.hpp>

namespace json {

// Real replies and stored records nest fewer than ten levels; anything near this is hostile, and
// values nested much deeper would overflow the stack when copied or written.
inline constexpr std::size_t kMaxNesting = 64;

// A text that nests arrays and objects deeper than kMaxNesting. Derives from the library's exception
// so every caller that treats malformed text as unreadable treats this the same way.
class NestingTooDeep : public nlohmann::detail::exception {
public:
    NestingTooDeep();
};

// Decodes JSON text in time linear in its size, keeping the document's key order; a key repeated in
// one object keeps its first place and its last value. Throws nlohmann::json::exception on
// malformed text, NestingTooDeep beyond kMaxNesting.
nlohmann::ordered_json parseLinear(std::string_view text);

} // namespace json
