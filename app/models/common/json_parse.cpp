#include "models/common/json_parse.h"

#include <utility>

namespace json {

namespace {

using Json = nlohmann::ordered_json;

// Below this many keys a scan is cheaper than a hash index.
constexpr std::size_t kScannedKeys = 16;


std::optional<std::size_t> findMember(const std::unordered_map<std::string, std::size_t>& index,
                                      const Json::object_t& members, const std::string& name)
{
    if (!index.empty()) {
        const auto it = index.find(name);
        return it == index.end() ? std::nullopt : std::optional<std::size_t>(it->second);
    }
    for (std::size_t i = 0; i < members.size(); ++i) {
        if (members.begin()[static_cast<std::ptrdiff_t>(i)].first == name)
            return i;
    }
    return std::nullopt;
}

// The members' keys are const, so the vector's own growth copies every value, lists and all: a
// reply's count after its list of records would copy the whole list. Here the values are moved.
void grow(Json::object_t& members)
{
    Json::object_t larger;
    larger.reserve(members.size() * 2);
    for (auto& member : members)
        larger.emplace_back(member.first, std::move(member.second));
    members.swap(larger);
}

void buildIndex(std::unordered_map<std::string, std::size_t>& index, const Json::object_t& members)
{
    index.reserve(members.size() * 2);
    std::size_t i = 0;
    for (const auto& member : members)
        index.emplace(member.first, i++);
}

} // namespace

NestingTooDeep::NestingTooDeep()
    : nlohmann::detail::exception(
          900, ("[json.exception.nesting] the text nests arrays and objects deeper than " +
                std::to_string(kMaxNesting) + " levels")
                   .c_str())
{
}

bool TreeBuilder::key(Json::string_t& name)
{
    Frame& frame = m_open.back();
    Json::object_t& members = frame.value->get_ref<Json::object_t&>();
    if (const auto found = findMember(frame.index, members, name)) {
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
        buildIndex(frame.index, members);
    return true;
}

void rethrowParseError(const nlohmann::detail::exception& error)
{
    if (const auto* parse = dynamic_cast<const nlohmann::detail::parse_error*>(&error))
        throw *parse;
    if (const auto* range = dynamic_cast<const nlohmann::detail::out_of_range*>(&error))
        throw *range;
    throw error;
}

bool TreeBuilder::open(Json&& container)
{
    if (m_open.size() >= kMaxNesting)
        throw NestingTooDeep();
    m_open.push_back({place(std::move(container)), {}});
    return true;
}

bool TreeBuilder::close()
{
    m_open.pop_back();
    return true;
}

bool TreeBuilder::put(Json&& value)
{
    place(std::move(value));
    return true;
}

// Where the next value goes: the root, the end of the open array, or the slot of the last key.
Json* TreeBuilder::place(Json&& value)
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

nlohmann::ordered_json parseLinear(std::string_view text)
{
    Json root;
    TreeBuilder builder(root);
    Json::sax_parse(text.begin(), text.end(), &builder);
    return root;
}

} // namespace json
