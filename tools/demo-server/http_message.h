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
    // Fault injection: hold the reply back, or break the exchange in one of these ways.
    enum class Breakage {
        None,
        Drop,      // closed without a reply
        Reset,     // the connection reset (RST) instead of a reply
        Silence,   // the head is sent, then nothing, until the client gives up
        ShortBody, // the body ends before its Content-Length, then the connection closes
    };
    int delayMs = 0;
    Breakage breakage = Breakage::None;
    QByteArray location; // sent as "Location" when set

    QByteArray serialize(bool keepAlive) const;
    // The status line and headers alone, with the Content-Length given.
    QByteArray head(bool keepAlive, qsizetype contentLength) const;
};

} // namespace demo
