#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "models/common/json_parse.h"
#include "models/common/json_text.h"

// Reading and writing the fields of the records. Every record reader uses these, so a value of the
// wrong JSON kind fails the same way everywhere: a RecordError that names the record and the key.
namespace json {

using Json = nlohmann::ordered_json;

class RecordError : public std::runtime_error {
public:
    RecordError(std::string record, std::string key, const std::string& problem);

    const std::string& record() const { return m_record; }
    const std::string& key() const { return m_key; }

    // The same error seen from the record and key that hold the failing one, e.g. for a list element.
    RecordError within(std::string_view outerRecord, std::string_view outerKey) const;

private:
    RecordError(std::string record, std::string key, std::string message, int);
    std::string m_record;
    std::string m_key;
};

// Fails unless the value is a JSON object.
void requireObject(const Json& value, std::string_view record);

// Absent or null keys read as empty fields.
std::optional<std::int64_t> readInteger(const Json& object, std::string_view record, const char* key);
std::optional<std::string> readText(const Json& object, std::string_view record, const char* key);
// Held exactly as it came; absent reads as null.
Json readAny(const Json& object, std::string_view record, const char* key);

// The same readers for a value already at hand; null reads as empty.
std::optional<std::int64_t> integerValue(const Json& value, std::string_view record, const char* key);
std::optional<bool> boolValue(const Json& value, std::string_view record, const char* key);
std::optional<std::string> textValue(Json&& value, std::string_view record, const char* key);
std::optional<std::string> textValue(const Json& value, std::string_view record, const char* key);
std::optional<double> realValue(const Json& value, std::string_view record, const char* key);
// Null fails as a missing key.
bool requiredBoolValue(const Json& value, std::string_view record, const char* key);

// How a wrong value is named in a RecordError: "number", "text" aside, the JSON kind.
std::string kindName(const Json& value);

// A required key: absent or null fails.
bool requireBool(const Json& object, std::string_view record, const char* key);

// A nested record (R::fromJson) or a list of them, element by element, keeping order.
template <class R> std::optional<R> objectValue(const Json& value, std::string_view record, const char* key)
{
    if (value.is_null())
        return std::nullopt;
    try {
        return R::fromJson(value);
    } catch (const RecordError& error) {
        throw error.within(record, key);
    }
}

template <class R>
std::vector<R> readListElements(const Json& array, std::string_view record, const char* key)
{
    std::vector<R> items;
    items.reserve(array.size());
    for (size_t i = 0; i < array.size(); ++i) {
        try {
            items.push_back(R::fromJson(array[i]));
        } catch (const RecordError& error) {
            throw error.within(record, std::string(key) + "[" + std::to_string(i) + "]");
        }
    }
    return items;
}

void checkArray(const Json& value, std::string_view record, const char* key);

template <class R>
std::optional<std::vector<R>> listValue(const Json& value, std::string_view record, const char* key)
{
    if (value.is_null())
        return std::nullopt;
    checkArray(value, record, key);
    return readListElements<R>(value, record, key);
}

// The value of a key; an absent one reads as null.
const Json& valueAt(const Json& object, const char* key);

template <class R>
std::optional<std::vector<R>> readList(const Json& object, std::string_view record, const char* key)
{
    return listValue<R>(valueAt(object, key), record, key);
}

// Writers: empty fields become null; doubles stay doubles (toText formats them with the double text).
template <class T>
Json write(const std::optional<T>& value)
{
    return value ? Json(*value) : Json(nullptr);
}

// A quantity: a whole one as an integer (3, as a count was always written), else the double (0.35).
Json quantity(double value);
Json quantity(const std::optional<double>& value);

template <class R>
Json writeObject(const std::optional<R>& value)
{
    return value ? value->toJson() : Json(nullptr);
}

template <class R>
Json writeList(const std::optional<std::vector<R>>& items)
{
    if (!items)
        return nullptr;
    Json array = Json::array();
    for (const auto& item : *items)
        array.push_back(item.toJson());
    return array;
}

// Decodes JSON text (see parseLinear): throws nlohmann::json::exception on malformed text and on
// nesting beyond kMaxNesting.
Json parse(std::string_view text);

} // namespace json
