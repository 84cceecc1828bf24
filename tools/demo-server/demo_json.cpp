#include "demo_json.h"

namespace demo {

QByteArray toBody(const Json& value)
{
    const std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    return QByteArray::fromStdString(text);
}

std::string toUtf8(const QByteArray& bytes)
{
    return QString::fromUtf8(bytes).toStdString();
}

std::string toUtf8(const QString& text)
{
    return text.toStdString();
}

std::optional<Json> parseBody(const QByteArray& body)
{
    Json value = Json::parse(body.begin(), body.end(), nullptr, false);
    if (value.is_discarded())
        return std::nullopt;
    return value;
}

Json envelope(bool success, const std::string& message, int responseCode)
{
    return Json{{"message", message}, {"success", success}, {"responseCode", responseCode}};
}

Json refusal(const std::string& message, int responseCode)
{
    return envelope(false, message, responseCode);
}

} // namespace demo
