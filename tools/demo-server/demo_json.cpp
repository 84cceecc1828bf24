/*
 * Turns JSON values into reply bytes and request bytes into JSON values, and builds the envelope
 * around a result. Neither direction throws on broken text: writing replaces bad UTF-8, and
 * parsing reports failure as an empty optional.
 */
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
    // Deeper values would overflow the stack when copied or written; the till's bodies nest a few levels.
    struct TooDeep {};
    // The parser calls this as it goes, so throwing stops the work at once; returning false would
    // drop that value and let parsing carry on.
    const Json::parser_callback_t limitDepth = [](int depth, Json::parse_event_t, Json&) {
        if (depth > kMaxBodyDepth)
            throw TooDeep();
        return true;
    };
    try {
        Json value = Json::parse(body.begin(), body.end(), limitDepth, false);
        // With exceptions switched off, a syntax error comes back as a discarded value.
        if (value.is_discarded())
            return std::nullopt;
        return value;
    } catch (const TooDeep&) {
        return std::nullopt;
    }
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
