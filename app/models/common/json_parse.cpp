#include "models/common/json_parse.h"

#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace json {

namespace {

using Json = nlohmann::ordered_json;

// Below this many keys a scan is cheaper than a hash index.
constexpr std::size_t kScannedKeys = 16;

// Builds the document from the parser's events. The insertion-ordered object looks every key up one
// by one, which makes a plain parse quadratic in the keys of an object; here each object appends its
// keys and finds repeats through a hash index once it grows past a few keys.
class LinearBuilder {
public:
    explicit LinearBuilder(Json& root) : m_root(root) {}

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

    bool key(Json::string_t& name)
    {
        Frame& frame = m_open.back();
        Json::object_t& members = frame.value->get_ref<Json::object_t&>();
        if (const auto found = findMember(frame, members, name)) {
            m_slot = &members.begin()[static_cast<std::ptrdiff_t>(*found)].second;
            *m_slot = nullptr;
            return true;
        }
        if (!frame.index.empty())
            frame.index.emplace(name, members.size());
        if (!members.empty() && members.size() == members.capacity())
            grow(members);
        members.emplace_back(name, nullptr);
        m_slot = &members.back().second;
        if (frame.index.empty() && members.size() > kScannedKeys)
            buildIndex(frame, members);
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error)
    {
        if (const auto* parse = dynamic_cast<const nlohmann::detail::parse_error*>(&error))
            throw *parse;
        if (const auto* range = dynamic_cast<const nlohmann::detail::out_of_range*>(&error))
            throw *range;
        throw error;
    }

private:
    struct Frame {
        Json* value;
        std::unordered_map<std::string, std::size_t> index; // filled only for objects with many keys
    };

    static std::optional<std::size_t> findMember(const Frame& frame, const Json::object_t& members,
                                                 const std::string& name)
    {
        if (!frame.index.empty()) {
            const auto it = frame.index.find(name);
            return it == frame.index.end() ? std::nullopt : std::optional<std::size_t>(it->second);
        }
        for (std::size_t i = 0; i < members.size(); ++i) {
            if (members.begin()[static_cast<std::ptrdiff_t>(i)].first == name)
                return i;
        }
        return std::nullopt;
    }

    // The members' keys are const, so the vector's own growth copies every value, lists and all: a
    // reply's count after its list of records would copy the whole list. Here the values are moved.
    static void grow(Json::object_t& members)
    {
        Json::object_t larger;
        larger.reserve(members.size() * 2);
        for (auto& member : members)
            larger.emplace_back(member.first, std::move(member.second));
        members.swap(larger);
    }

    static void buildIndex(Frame& frame, const Json::object_t& members)
    {
        frame.index.reserve(members.size() * 2);
        std::size_t i = 0;
        for (const auto& member : members)
            frame.index.emplace(member.first, i++);
    }

    bool open(Json&& container)
    {
        if (m_open.size() >= kMaxNesting)
            throw NestingTooDeep();
        m_open.push_back({place(std::move(container)), {}});
        return true;
    }

    bool close()
    {
        m_open.pop_back();
        return true;
    }

    bool put(Json&& value)
    {
        place(std::move(value));
        return true;
    }

    // Where the next value goes: the root, the end of the open array, or the slot of the last key.
    Json* place(Json&& value)
    {
        if (m_open.empty()) {
            m_root = std::move(value);
            return &m_root;
        }
        Json& container = *m_open.back().value;
        if (container.is_array()) {
            auto& elements = container.get_ref<Json::array_t&>();
            elements.push_back(std::move(value));
            return &elements.back();
        }
        *m_slot = std::move(value);
        return m_slot;
    }

    Json& m_root;
    std::vector<Frame> m_open;
    Json* m_slot = nullptr;
};

} // namespace

NestingTooDeep::NestingTooDeep()
    : nlohmann::detail::exception(
          900, ("[json.exception.nesting] the text nests arrays and objects deeper than " +
                std::to_string(kMaxNesting) + " levels")
                   .c_str())
{
}

nlohmann::ordered_json parseLinear(std::string_view text)
{
    Json root;
    LinearBuilder builder(root);
    Json::sax_parse(text.begin(), text.end(), &builder);
    return root;
}

} // namespace json
