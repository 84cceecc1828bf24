/*
 * Carries the state of a request to a screen and turns it into text. The factories loading,
 * completed and error fill the envelope so that only a completed one holds data. toString joins
 * the status, the message and the data, whose text form dataText picks at compile time from the
 * type.
 */
#pragma once

#include <QString>

#include <concepts>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "models/common/json_fields.h"

// What a bloc hands its screen: loading, the result, or the error text.
enum class Status { LOADING, COMPLETED, ERROR };

inline QString statusText(Status status)
{
    switch (status) {
    case Status::LOADING:
        return QStringLiteral("Status.LOADING");
    case Status::COMPLETED:
        return QStringLiteral("Status.COMPLETED");
    case Status::ERROR:
        return QStringLiteral("Status.ERROR");
    }
    // Reached only by a value outside the enumeration, which gives an empty text.
    return {};
}

namespace response_detail {

// Met by a type whose const toJson() gives something convertible to json::Json.
template <class T>
concept WritesJson = requires(const T& value)
{
    {
        value.toJson()
        } -> std::convertible_to<json::Json>;
};

// The data part of the text form; records are written as their JSON text.
template <class T> QString dataText(const T& value)
{
    // The order matters: bool is an arithmetic type too and would print as a number if it were
    // tested later. A type that fits no branch prints as "<data>".
    if constexpr (std::is_same_v<T, QString>)
        return value;
    else if constexpr (std::is_same_v<T, std::string>)
        return QString::fromStdString(value);
    else if constexpr (std::is_same_v<T, bool>)
        return value ? QStringLiteral("true") : QStringLiteral("false");
    else if constexpr (std::is_arithmetic_v<T>)
        return QString::number(value);
    else if constexpr (WritesJson<T>)
        return QString::fromStdString(json::toText(value.toJson()));
    else
        return QStringLiteral("<data>");
}

} // namespace response_detail

template <class T> struct Response {
    // An envelope made without a factory counts as loading.
    Status status = Status::LOADING;
    std::optional<T> data;
    QString message;
    // More data is still being fetched; false in loading and error envelopes.
    std::optional<bool> isLoading;

    static Response loading() { return {Status::LOADING, std::nullopt, QStringLiteral("loading"), false}; }

    // Without the second argument isLoading stays unset, which is not the same as false.
    static Response completed(T value, std::optional<bool> stillLoading = std::nullopt)
    {
        // The values follow the order in which the fields are declared, so moving a field means
        // changing the factories.
        return {Status::COMPLETED, std::move(value), QString(), stillLoading};
    }

    static Response error(QString text) { return {Status::ERROR, std::nullopt, std::move(text), false}; }

    QString toString() const
    {
        // Completed with 5, the lines read "Status : Status.COMPLETED", an empty "Message : " and
        // "Data : 5".
        return QStringLiteral("Status : ") + statusText(status) + QStringLiteral(" \n Message : ") + message +
               QStringLiteral(" \n Data : ") +
               (data ? response_detail::dataText(*data) : QStringLiteral("null"));
    }
};
