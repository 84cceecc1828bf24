/*
 * Looks up parts of a received request and writes a response as HTTP/1.1 bytes. Path, query items
 * and headers are worked out on each call from the raw target and header list, which stay as they
 * arrived. serialize builds on head, which takes the length as an argument so that a deliberately
 * broken reply can announce more than it sends.
 */
#include "http_message.h"

#include <QUrlQuery>

namespace demo {

namespace {

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 302:
        return "Found";
    case 400:
        return "Bad Request";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 413:
        return "Payload Too Large";
    case 431:
        return "Request Header Fields Too Large";
    case 500:
        return "Internal Server Error";
    case 501:
        return "Not Implemented";
    case 503:
        return "Service Unavailable";
    default:
        return "Status";
    }
}

} // namespace

QByteArray HttpRequest::path() const
{
    const auto mark = target.indexOf('?');
    return mark < 0 ? target : target.left(mark);
}

std::optional<QString> HttpRequest::queryValue(const QString& name) const
{
    const auto mark = target.indexOf('?');
    if (mark < 0)
        return std::nullopt;
    // '+' in a query means a blank in form encoding; QUrlQuery leaves it alone.
    QByteArray query = target.mid(mark + 1);
    // Done before decoding, so that a real plus sent as %2B survives: a+b%2Bc reads as "a b+c".
    query.replace('+', "%20");
    const QUrlQuery items(QString::fromUtf8(query));
    // Asked first, because queryItemValue gives an empty text both for a missing item and for one
    // without a value.
    if (!items.hasQueryItem(name))
        return std::nullopt;
    return items.queryItemValue(name, QUrl::FullyDecoded);
}

std::optional<QByteArray> HttpRequest::header(QByteArrayView name) const
{
    for (const auto& h : headers) {
        if (h.name.compare(name, Qt::CaseInsensitive) == 0)
            return h.value;
    }
    return std::nullopt;
}

bool HttpRequest::wantsKeepAlive() const
{
    // A missing header reads as empty, which closes an HTTP/1.0 connection and keeps an HTTP/1.1
    // one open, as the two versions have it by default.
    const QByteArray connection = header("Connection").value_or(QByteArray()).toLower();
    if (version == "HTTP/1.0")
        return connection.contains("keep-alive");
    return !connection.contains("close");
}

QByteArray HttpResponse::head(bool keepAlive, qsizetype contentLength) const
{
    QByteArray out;
    out += "HTTP/1.1 " + QByteArray::number(status) + ' ' + reasonPhrase(status) + "\r\n";
    out += "Content-Type: " + contentType + "\r\n";
    out += "Content-Length: " + QByteArray::number(contentLength) + "\r\n";
    if (!location.isEmpty())
        out += "Location: " + location + "\r\n";
    out += keepAlive ? "Connection: keep-alive\r\n" : "Connection: close\r\n";
    out += "\r\n";
    return out;
}

QByteArray HttpResponse::serialize(bool keepAlive) const
{
    return head(keepAlive, body.size()) + body;
}

} // namespace demo
