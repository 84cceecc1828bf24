#include "screens/login/login_key.h"

#include <nlohmann/json.hpp>

QString makeLoginKey(const QString& loginName, const QString& password)
{
    nlohmann::ordered_json body;
    body["login"] = loginName.toStdString();
    body["pwd"] = password.toStdString();
    // QString::toStdString already gives valid UTF-8; replacing keeps a stray byte from ever throwing.
    const std::string text = body.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    return QString::fromLatin1(QByteArray::fromStdString(text).toBase64());
}
