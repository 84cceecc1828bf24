#pragma once

#include <QByteArray>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

namespace demo {

using Json = nlohmann::ordered_json;

// Compact JSON; text that came off the wire may hold broken UTF-8, which is replaced, not thrown on.
QByteArray toBody(const Json& value);
std::string toUtf8(const QByteArray& bytes);
std::string toUtf8(const QString& text);
// Parses a request body; empty when it is not JSON.
// Bodies nesting deeper than this are refused like any body that is not JSON.
inline constexpr int kMaxBodyDepth = 64;

std::optional<Json> parseBody(const QByteArray& body);

// The envelope every reply carries.
Json envelope(bool success, const std::string& message, int responseCode);
Json refusal(const std::string& message, int responseCode = 400);

} // namespace demo
