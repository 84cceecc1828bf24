#pragma once

#include <QString>

// The key the agent's credentials travel in (the "Login" header): Base64, standard alphabet with
// padding, of the UTF-8 compact JSON {"login":<name>,"pwd":<password>}. It holds the password, so it is
// a credential: store it through MySharedPref only and never write it to a log.
QString makeLoginKey(const QString& loginName, const QString& password);
