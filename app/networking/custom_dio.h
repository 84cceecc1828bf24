#pragma once

#include <qcoro/qcorotask.h>

#include "networking/api_client.h"

// Builds the client every server operation goes through.
class CustomDio {
public:
    // A new client each time: the base address and the API credential from the settings, the login
    // key read from the preferences now (so a key stored just before is carried), the logger on.
    static QCoro::Task<APIClient> getClient();
    // The same with a login key of the caller's, which is not stored: a sign-in is tried with it
    // before it goes to the credential store.
    static APIClient clientWithLoginKey(const QString& loginKey);

    // The default headers in the order they are sent.
    static HeaderList defaultHeaders(const QString& apiCredential, const QString& loginKey);
};
