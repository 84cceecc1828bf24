#pragma once

#include <QString>

#include "networking/request_logger.h"

// The configured HTTP client an APIClient sends through: its own base address (empty) and the default
// headers in the order they go out. Requests and replies are always logged (masked).
struct HttpClient {
    QString baseUrl;
    HeaderList headers;
};
