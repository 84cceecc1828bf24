#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include <QString>

#include "models/common/json_fields.h"

// Reads JSON text with one record's reader and gives back the text its writer produces.
using RoundTrip = std::function<std::string(const json::Json&)>;
using RoundTrips = std::map<QString, RoundTrip>;

template <class R> RoundTrip roundTripOf()
{
    return [](const json::Json& object) { return json::toText(R::fromJson(object).toJson()); };
}

inline QString rewritten(const RoundTrips& records, const QString& record, const QString& text)
{
    return QString::fromStdString(records.at(record)(json::parse(text.toStdString())));
}

// The error a reader raises for the text, or nothing when it reads.
inline std::optional<json::RecordError> readError(const RoundTrips& records, const QString& record,
                                                  const QString& text)
{
    try {
        records.at(record)(json::parse(text.toStdString()));
    } catch (const json::RecordError& error) {
        return error;
    }
    return std::nullopt;
}
