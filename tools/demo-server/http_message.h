#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace demo {

struct HttpHeader {
    QByteArray name;
    QByteArray value;
};

// One request exactly as it came off the wire: the target is not normalised and the headers keep
// their order, spelling and values, so tests can check what the till really sent.
struct HttpRequest {
    QByteArray method;
    QByteArray target;
    QByteArray version;
    std::vector<HttpHeader> headers;
    QByteArray body;

    QByteArray path() const;
    // Decoded value of the first query item with that name.
    std::optional<QString> queryValue(const QString& name) const;
    // First header with that name, compared without case.
    std::optional<QByteArray> header(QByteArrayView name) const;
    bool wantsKeepAlive() const;
};

struct HttpResponse {
    int status = 200;
    QByteArray contentType = "application/json";
    QByteArray body;
    // Fault injection: hold the reply back, or close the connection instead of answering.
    int delayMs = 0;
    bool dropConnection = false;

    QByteArray serialize(bool keepAlive) const;
};

} // namespace demo
