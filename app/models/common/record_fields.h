#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "models/common/json_fields.h"

// One table per record names its keys and the members they fill. fromJson, toJson, the streamed
// page reader and the database binder all go through it, so they agree on keys, order and kinds.
namespace json {

template <class R> struct Field {
    using Record = R;
    // The common kinds, read and written by the kind alone.
    using Member = std::variant<std::monostate, std::optional<std::int64_t> R::*,
                                std::optional<std::string> R::*, std::optional<double> R::*,
                                std::optional<bool> R::*, double R::*, bool R::*, Json R::*>;
    using Read = void (*)(R& record, const Json& value, std::string_view recordName, const char* key);
    using Write = Json (*)(const R& record);

    const char* key;
    Member member;
    // Either replaces the reading or writing by kind (nested records, lists, required keys).
    Read read = nullptr;
    Write write = nullptr;
};

namespace field_detail {

template <class M> struct MemberOf;
template <class R, class T> struct MemberOf<T R::*> {
    using Record = R;
    using Type = T;
};

template <class T> struct IsOptional : std::false_type {
};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {
};

template <auto member> using RecordOf = typename MemberOf<decltype(member)>::Record;
template <auto member> using TypeOf = typename MemberOf<decltype(member)>::Type;

// Any number within the range of a 64-bit integer, as a count always had to be; beyond it fails.
inline std::optional<double> quantityValue(const Json& value, std::string_view record, const char* key)
{
    const std::optional<double> number = realValue(value, record, key);
    if (number && !(*number > -9223372036854775808.0 && *number < 9223372036854775808.0))
        throw RecordError(std::string(record), key, "number out of range for a quantity");
    return number;
}

// A value moved in (the streamed reader) gives up its text; one seen through a reference is copied.
template <class R, class V>
void readByKind(const typename Field<R>::Member& member, R& record, V&& value, std::string_view recordName,
                const char* key)
{
    std::visit(
        [&](auto pointer) {
            using P = decltype(pointer);
            if constexpr (std::is_same_v<P, std::monostate>) {
                return;
            } else {
                using T = typename MemberOf<P>::Type;
                auto& target = record.*pointer;
                if constexpr (std::is_same_v<T, std::optional<std::int64_t>>) {
                    target = integerValue(value, recordName, key);
                } else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
                    target = textValue(std::forward<V>(value), recordName, key);
                } else if constexpr (std::is_same_v<T, std::optional<double>>) {
                    target = realValue(value, recordName, key);
                } else if constexpr (std::is_same_v<T, std::optional<bool>>) {
                    target = boolValue(value, recordName, key);
                } else if constexpr (std::is_same_v<T, double>) {
                    // A quantity. Absent or null reads as the member's default, e.g. a count of 1.
                    static const R defaults{};
                    target = quantityValue(value, recordName, key).value_or(defaults.*pointer);
                } else if constexpr (std::is_same_v<T, bool>) {
                    target = requiredBoolValue(value, recordName, key);
                } else {
                    target = std::forward<V>(value);
                }
            }
        },
        member);
}

template <class R> Json writeByKind(const typename Field<R>::Member& member, const R& record)
{
    return std::visit(
        [&](auto pointer) -> Json {
            using P = decltype(pointer);
            if constexpr (std::is_same_v<P, std::monostate>)
                return nullptr;
            else if constexpr (IsOptional<typename MemberOf<P>::Type>::value)
                return write(record.*pointer);
            else if constexpr (std::is_same_v<typename MemberOf<P>::Type, double>)
                return quantity(record.*pointer);
            else
                return Json(record.*pointer);
        },
        member);
}

template <auto member>
void readObjectMember(RecordOf<member>& record, const Json& value, std::string_view recordName,
                      const char* key)
{
    record.*member = objectValue<typename TypeOf<member>::value_type>(value, recordName, key);
}

template <auto member> Json writeObjectMember(const RecordOf<member>& record)
{
    return writeObject(record.*member);
}

template <auto member>
void readListMember(RecordOf<member>& record, const Json& value, std::string_view recordName, const char* key)
{
    using List = typename TypeOf<member>::value_type;
    record.*member = listValue<typename List::value_type>(value, recordName, key);
}

template <auto member> Json writeListMember(const RecordOf<member>& record)
{
    return writeList(record.*member);
}

template <auto member>
void readRequiredListMember(RecordOf<member>& record, const Json& value, std::string_view recordName,
                            const char* key)
{
    if (value.is_null())
        throw RecordError(std::string(recordName), key, "required key is missing");
    checkArray(value, recordName, key);
    record.*member = readListElements<typename TypeOf<member>::value_type>(value, recordName, key);
}

template <auto member> Json writeRequiredListMember(const RecordOf<member>& record)
{
    Json array = Json::array();
    for (const auto& item : record.*member)
        array.push_back(item.toJson());
    return array;
}

template <auto member>
void readQuantityMember(RecordOf<member>& record, const Json& value, std::string_view recordName,
                        const char* key)
{
    record.*member = quantityValue(value, recordName, key);
}

template <auto member> Json writeQuantityMember(const RecordOf<member>& record)
{
    return quantity(record.*member);
}

template <auto member>
void readArrayMember(RecordOf<member>& record, const Json& value, std::string_view recordName,
                     const char* key)
{
    if (!value.is_null())
        checkArray(value, recordName, key);
    record.*member = value;
}

} // namespace field_detail

// A nested record (std::optional<T>): null when absent, T::fromJson otherwise.
template <auto member> constexpr Field<field_detail::RecordOf<member>> objectField(const char* key)
{
    return {key, {}, field_detail::readObjectMember<member>, field_detail::writeObjectMember<member>};
}

// A list of records (std::optional<std::vector<T>>), element by element, keeping order.
template <auto member> constexpr Field<field_detail::RecordOf<member>> listField(const char* key)
{
    return {key, {}, field_detail::readListMember<member>, field_detail::writeListMember<member>};
}

// A list of records that must be there (std::vector<T>): absent or null fails.
template <auto member> constexpr Field<field_detail::RecordOf<member>> requiredListField(const char* key)
{
    return {
        key, {}, field_detail::readRequiredListMember<member>, field_detail::writeRequiredListMember<member>};
}

// A quantity (std::optional<double>): read as any number, written as quantity() writes it.
template <auto member> constexpr Field<field_detail::RecordOf<member>> quantityField(const char* key)
{
    return {key, {}, field_detail::readQuantityMember<member>, field_detail::writeQuantityMember<member>};
}

// A value held as it came (json::Json) that must be an array or null.
template <auto member> constexpr Field<field_detail::RecordOf<member>> arrayField(const char* key)
{
    return {key, member, field_detail::readArrayMember<member>};
}

// Reads one field from its value (null when the key is absent).
template <class R, class V>
void readField(const Field<R>& field, R& record, V&& value, std::string_view recordName)
{
    if (field.read)
        field.read(record, value, recordName, field.key);
    else
        field_detail::readByKind<R>(field.member, record, std::forward<V>(value), recordName, field.key);
}

template <class R> Json writeField(const Field<R>& field, const R& record)
{
    return field.write ? field.write(record) : field_detail::writeByKind<R>(field.member, record);
}

// Every field of the table, in its order: the first wrong value is the one reported.
template <class R>
void readFields(R& record, std::span<const Field<R>> fields, const Json& object, std::string_view recordName)
{
    for (const auto& field : fields)
        readField(field, record, valueAt(object, field.key), recordName);
}

// Appends every field of the table, in its order.
template <class R> void writeFields(const R& record, std::span<const Field<R>> fields, Json& object)
{
    for (const auto& field : fields)
        object[field.key] = writeField(field, record);
}

// A record's keys in their order, and the record name its errors give.
template <class R> struct Table {
    const char* record;
    std::span<const Field<R>> fields;
};

struct NoBase {};

// Gives a record its fromJson and toJson, both made from R::table after the tables of its bases:
// a reply reads and writes "message", "success", "responseCode" before its own keys.
template <class R, class Base = NoBase> struct Record : Base {
    static R fromJson(const Json& object)
    {
        const char* name = R::table.record;
        requireObject(object, name);
        R record;
        readParts(record, object, name);
        return record;
    }

    Json toJson() const
    {
        Json object = Json::object();
        // Room for every key at once: a growing object copies its members, keys and values alike.
        object.get_ref<Json::object_t&>().reserve(keyCount());
        writeParts(static_cast<const R&>(*this), object);
        return object;
    }

protected:
    static void readParts(R& record, const Json& object, std::string_view name)
    {
        if constexpr (!std::is_same_v<Base, NoBase>)
            Base::readParts(record, object, name);
        readFields<R>(record, R::table.fields, object, name);
    }

    static void writeParts(const R& record, Json& object)
    {
        if constexpr (!std::is_same_v<Base, NoBase>)
            Base::writeParts(record, object);
        writeFields<R>(record, R::table.fields, object);
    }

    static std::size_t keyCount()
    {
        if constexpr (std::is_same_v<Base, NoBase>)
            return R::table.fields.size();
        else
            return Base::keyCount() + R::table.fields.size();
    }
};

} // namespace json
