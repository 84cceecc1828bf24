#include "json_fields.h"

#include <cmath>
#include <limits>

#include "utils/numbers.h"

namespace json {

std::string kindName(const Json& value)
{
    if (value.is_number())
        return "number";
    return value.type_name();
}

namespace {

[[noreturn]] void mismatch(std::string_view record, std::string_view key, const char* expected, const Json& value)
{
    throw RecordError(std::string(record), std::string(key),
                      std::string("expected ") + expected + ", got " + kindName(value));
}

const Json* present(const Json& object, const char* key)
{
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return nullptr;
    return &*it;
}

void dumpTo(const Json& value, std::string& out)
{
    switch (value.type()) {
    case Json::value_t::object: {
        out += '{';
        bool first = true;
        for (const auto& [key, item] : value.items()) {
            if (!first)
                out += ',';
            first = false;
            out += Json(key).dump(-1, ' ', false, Json::error_handler_t::replace);
            out += ':';
            dumpTo(item, out);
        }
        out += '}';
        break;
    }
    case Json::value_t::array: {
        out += '[';
        bool first = true;
        for (const auto& item : value) {
            if (!first)
                out += ',';
            first = false;
            dumpTo(item, out);
        }
        out += ']';
        break;
    }
    case Json::value_t::number_float: {
        const double number = value.get<double>();
        out += std::isfinite(number) ? numbers::doubleText(number) : "null";
        break;
    }
    default:
        out += value.dump(-1, ' ', false, Json::error_handler_t::replace);
        break;
    }
}

} // namespace

RecordError::RecordError(std::string record, std::string key, const std::string& problem)
    : RecordError(record, key, record + (key.empty() ? "" : "." + key) + ": " + problem, 0)
{
}

RecordError::RecordError(std::string record, std::string key, std::string message, int)
    : std::runtime_error(std::move(message))
    , m_record(std::move(record))
    , m_key(std::move(key))
{
}

RecordError RecordError::within(std::string_view outerRecord, std::string_view outerKey) const
{
    return RecordError(m_record, m_key, std::string(outerRecord) + "." + std::string(outerKey) + " > " + what(), 0);
}

void requireObject(const Json& value, std::string_view record)
{
    if (!value.is_object())
        throw RecordError(std::string(record), "", "expected object, got " + kindName(value));
}

void checkArray(const Json& value, std::string_view record, const char* key)
{
    if (!value.is_array())
        mismatch(record, key, "array", value);
}

std::optional<std::int64_t> integerValue(const Json& value, std::string_view record, const char* key)
{
    if (value.is_null())
        return std::nullopt;
    if (value.is_number_integer() && !value.is_number_unsigned())
        return value.get<std::int64_t>();
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            throw RecordError(std::string(record), key, "number out of range for an integer");
        return static_cast<std::int64_t>(number);
    }
    if (value.is_number_float()) {
        const double truncated = std::trunc(value.get<double>());
        // 2^63 itself is out of range; every double below it converts exactly.
        if (!(truncated >= -9223372036854775808.0 && truncated < 9223372036854775808.0))
            throw RecordError(std::string(record), key, "number out of range for an integer");
        return static_cast<std::int64_t>(truncated);
    }
    mismatch(record, key, "number", value);
}

std::optional<std::string> textValue(Json&& value, std::string_view record, const char* key)
{
    if (value.is_null())
        return std::nullopt;
    if (!value.is_string())
        mismatch(record, key, "text", value);
    return std::move(value.get_ref<std::string&>());
}

std::optional<std::int64_t> readInteger(const Json& object, std::string_view record, const char* key)
{
    const Json* value = present(object, key);
    return value ? integerValue(*value, record, key) : std::nullopt;
}

std::optional<double> readReal(const Json& object, std::string_view record, const char* key)
{
    const Json* value = present(object, key);
    if (!value)
        return std::nullopt;
    if (!value->is_number())
        mismatch(record, key, "number", *value);
    return value->get<double>();
}

std::optional<std::string> readText(const Json& object, std::string_view record, const char* key)
{
    const Json* value = present(object, key);
    if (!value)
        return std::nullopt;
    if (!value->is_string())
        mismatch(record, key, "text", *value);
    return value->get<std::string>();
}

std::optional<bool> readBool(const Json& object, std::string_view record, const char* key)
{
    const Json* value = present(object, key);
    return value ? boolValue(*value, record, key) : std::nullopt;
}

std::optional<bool> boolValue(const Json& value, std::string_view record, const char* key)
{
    if (value.is_null())
        return std::nullopt;
    if (!value.is_boolean())
        mismatch(record, key, "bool", value);
    return value.get<bool>();
}

Json readAny(const Json& object, std::string_view /*record*/, const char* key)
{
    const auto it = object.find(key);
    return it == object.end() ? Json(nullptr) : *it;
}

bool requireBool(const Json& object, std::string_view record, const char* key)
{
    const auto value = readBool(object, record, key);
    if (!value)
        throw RecordError(std::string(record), key, "required key is missing");
    return *value;
}

const Json& requireArray(const Json& object, std::string_view record, const char* key)
{
    const Json* value = present(object, key);
    if (!value)
        throw RecordError(std::string(record), key, "required key is missing");
    checkArray(*value, record, key);
    return *value;
}

std::string toText(const Json& value)
{
    std::string out;
    dumpTo(value, out);
    return out;
}

Json parse(std::string_view text)
{
    return parseLinear(text);
}

} // namespace json
