#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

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

// Throws the parser's error as the type it is, not as its base.
[[noreturn]] void rethrowParseError(const nlohmann::detail::exception& error);

// Builds a document from the parser's events. The insertion-ordered object looks every key up one
// by one, which makes a plain parse quadratic in the keys of an object; here each object appends its
// keys and finds repeats through a hash index once it grows past a few keys.
class TreeBuilder {
public:
    using Json = nlohmann::ordered_json;

    explicit TreeBuilder(Json& root) : m_root(root) {}

    bool null() { return put(Json(nullptr)); }
    bool boolean(bool value) { return put(Json(value)); }
    bool number_integer(Json::number_integer_t value) { return put(Json(value)); }
    bool number_unsigned(Json::number_unsigned_t value) { return put(Json(value)); }
    bool number_float(Json::number_float_t value, const Json::string_t&) { return put(Json(value)); }
    // Texts and keys are copied, not moved: the parser reuses its buffer, which a move would take
    // away, so every long text after it would grow a new buffer character by character.
    bool string(Json::string_t& value) { return put(Json(value)); }
    bool binary(Json::binary_t& value) { return put(Json::binary(std::move(value))); }

    bool start_object(std::size_t) { return open(Json::object()); }
    bool start_array(std::size_t) { return open(Json::array()); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }

    bool key(Json::string_t& name);
    // Any value that is not a container.
    bool value(Json&& value) { return put(std::move(value)); }

    [[noreturn]] bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error)
    {
        rethrowParseError(error);
    }

private:
    struct Frame {
        Json* value;
        std::unordered_map<std::string, std::size_t> index; // filled only for objects with many keys
    };

    bool open(Json&& container);
    bool close();
    bool put(Json&& value);
    Json* place(Json&& value);

    Json& m_root;
    std::vector<Frame> m_open;
    Json* m_slot = nullptr;
};

// Decodes JSON text in time linear in its size, keeping the document's key order; a key repeated in
// one object keeps its first place and its last value. Throws nlohmann::json::exception on
// malformed text, NestingTooDeep beyond kMaxNesting.
nlohmann::ordered_json parseLinear(std::string_view text);

} // namespace json
