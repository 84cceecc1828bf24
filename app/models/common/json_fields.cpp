/*
 * Reads single JSON values into optional fields and reports values of the wrong kind. The read
 * functions look a key up through valueAt, which turns an absent key into null, and pass the
 * result to the matching value function, so absent and null follow one path. Failures leave as
 * RecordError, and each enclosing record can add its own place to the message through within.
 */
#include "json_fields.h"

#include <cmath>
#include <limits>

namespace json {

std::string kindName(const Json& value)
{
    if (value.is_number())
        return "number";
    return value.type_name();
}

namespace {

// Marked noreturn so that integerValue can end with this call and no return statement.
[[noreturn]] void mismatch(std::string_view record, std::string_view key, const char* expected,
                           const Json& value)
{
    throw RecordError(std::string(record), std::string(key),
                      std::string("expected ") + expected + ", got " + kindName(value));
}

} // namespace

// Passes copies of the record and key on, since the message is built from them in the same call.
// An empty key, as requireObject uses, leaves out the dot.
RecordError::RecordError(std::string record, std::string key, const std::string& problem)
    : RecordError(record, key, record + (key.empty() ? "" : "." + key) + ": " + problem, 0)
{
}

// Takes a message that is already complete; the unused int only tells this overload from the
// public one.
RecordError::RecordError(std::string record, std::string key, std::string message, int)
    : std::runtime_error(std::move(message))
    , m_record(std::move(record))
    , m_key(std::move(key))
{
}

// Keeps the innermost record and key and lengthens only the message, for example "Outer.items[2] >
// Inner.id: expected number, got string".
RecordError RecordError::within(std::string_view outerRecord, std::string_view outerKey) const
{
    return RecordError(m_record, m_key,
                       std::string(outerRecord) + "." + std::string(outerKey) + " > " + what(), 0);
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
    // The library counts unsigned numbers as integers too, so they are excluded here and get their
    // own range check below; a direct conversion would wrap values above the signed maximum.
    if (value.is_number_integer() && !value.is_number_unsigned())
        return value.get<std::int64_t>();
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            throw RecordError(std::string(record), key, "number out of range for an integer");
        return static_cast<std::int64_t>(number);
    }
    if (value.is_number_float()) {
        // Fractions are cut toward zero: 3.9 reads as 3 and -3.9 as -3.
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
    // Moves the string out instead of copying it, so the caller's value is left without its text.
    return std::move(value.get_ref<std::string&>());
}

std::optional<std::string> textValue(const Json& value, std::string_view record, const char* key)
{
    if (value.is_null())
        return std::nullopt;
    if (!value.is_string())
        mismatch(record, key, "text", value);
    return value.get<std::string>();
}

std::optional<double> realValue(const Json& value, std::string_view record, const char* key)
{
    if (value.is_null())
        return std::nullopt;
    if (!value.is_number())
        mismatch(record, key, "number", value);
    // Integers are accepted too; beyond 2^53 they may lose their last digits as doubles.
    return value.get<double>();
}

Json quantity(double value)
{
    // 3.0 is written as 3, while 0.35 stays a double. The bounds lie just inside 2^53, up to which
    // a double holds every whole number exactly. NaN fails the comparison and infinities fail the
    // bounds, so neither reaches the cast.
    if (std::trunc(value) == value && value >= -9.0e15 && value <= 9.0e15)
        return static_cast<std::int64_t>(value);
    return value;
}

Json quantity(const std::optional<double>& value)
{
    return value ? quantity(*value) : Json(nullptr);
}

bool requiredBoolValue(const Json& value, std::string_view record, const char* key)
{
    // Null and absent are told apart from a wrong kind: the former report a missing key, the
    // latter fails inside boolValue.
    const auto flag = boolValue(value, record, key);
    if (!flag)
        throw RecordError(std::string(record), key, "required key is missing");
    return *flag;
}

const Json& valueAt(const Json& object, const char* key)
{
    // A shared null that outlives the call, so a reference can be returned for an absent key. For
    // a present key the reference points into `object` and is valid only while that element is. A
    // value that is not an object has no keys to find, so it reads as absent.
    static const Json absent;
    const auto it = object.find(key);
    return it == object.end() ? absent : *it;
}

std::optional<std::int64_t> readInteger(const Json& object, std::string_view record, const char* key)
{
    return integerValue(valueAt(object, key), record, key);
}

std::optional<std::string> readText(const Json& object, std::string_view record, const char* key)
{
    // valueAt returns a const reference, so the copying textValue is chosen and the object keeps
    // its text.
    return textValue(valueAt(object, key), record, key);
}

Json readAny(const Json& object, std::string_view /*record*/, const char* key)
{
    return valueAt(object, key);
}

bool requireBool(const Json& object, std::string_view record, const char* key)
{
    return requiredBoolValue(valueAt(object, key), record, key);
}

std::optional<bool> boolValue(const Json& value, std::string_view record, const char* key)
{
    if (value.is_null())
        return std::nullopt;
    if (!value.is_boolean())
        mismatch(record, key, "bool", value);
    return value.get<bool>();
}

Json parse(std::string_view text)
{
    // A key repeated within an object keeps its first position and takes the last value.
    return parseLinear(text);
}

} // namespace json
