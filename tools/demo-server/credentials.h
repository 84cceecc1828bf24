#pragma once

#include "http_message.h"

#include <QByteArray>

#include <string>

namespace demo {

// The API credential travels as "Authorization: Basic <credential>". Gives the refusal text or "".
std::string apiCredentialProblem(const HttpRequest& request, const QByteArray& expected);

// The "Login" header is Base64 of {"login": ..., "pwd": ...}. Gives the refusal text or "".
std::string loginProblem(const HttpRequest& request, const std::string& login, const std::string& password);

} // namespace demo
