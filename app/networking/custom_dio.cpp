/*
 * Assembles an APIClient from the current settings and a login key. getClient waits for the stored
 * key and then takes the same path as callers that bring their own.
 */
#include "networking/custom_dio.h"

#include "networking/login_key_source.h"
#include "utils/app_settings.h"

HeaderList CustomDio::defaultHeaders(const QString& apiCredential, const QString& loginKey)
{
    HeaderList headers{
        {"Authorization", "Basic " + apiCredential.toUtf8()},
        {"Accept", "application/json"},
        {"content-type", "text/plain"},
    };
    bool hasLogin = false;
    for (const auto& header : headers)
        hasLogin = hasLogin || header.first.compare("Login", Qt::CaseInsensitive) == 0;
    if (!hasLogin)
        headers.append({"Login", loginKey.toUtf8()});
    return headers;
}

QCoro::Task<APIClient> CustomDio::getClient()
{
    const QString loginKey = co_await storedLoginKey();
    co_return clientWithLoginKey(loginKey);
}

APIClient CustomDio::clientWithLoginKey(const QString& loginKey)
{
    const AppSettings& settings = AppSettings::current();
    // The client's own base address stays empty, so requestUrl uses the server address from the
    // settings as the whole base.
    return APIClient(HttpClient{QString(), defaultHeaders(settings.apiCredential, loginKey)}, settings.serverUrl);
}
