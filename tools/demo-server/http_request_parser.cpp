/*
 * Cuts one request at a time off the front of a byte buffer. takeRequest looks for the blank line
 * that ends the head, reads the request line, headers and body length, and removes the bytes once
 * the whole body is there. Until then the buffer stays as it is and the head is parsed again on
 * the next call, so the caller just appends and retries.
 */
#include "http_request_parser.h"

#include <QList>

namespace demo {

namespace {

ParseOutcome bad(int status, const QString& text)
{
    ParseOutcome outcome;
    outcome.kind = ParseOutcome::Kind::Bad;
    outcome.errorStatus = status;
    outcome.errorText = text;
    return outcome;
}

// Splits at single blanks, so a doubled blank or one inside the target makes a fourth part and is
// refused. A target must begin with a slash, which rules out "*" and full URLs.
bool parseRequestLine(const QByteArray& line, HttpRequest& request)
{
    const QList<QByteArray> parts = line.split(' ');
    if (parts.size() != 3 || parts[0].isEmpty() || !parts[1].startsWith('/'))
        return false;
    if (parts[2] != "HTTP/1.1" && parts[2] != "HTTP/1.0")
        return false;
    request.method = parts[0];
    request.target = parts[1];
    request.version = parts[2];
    return true;
}

} // namespace

ParseOutcome takeRequest(QByteArray& buffer)
{
    const auto headerEnd = buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0) {
        if (buffer.size() > kMaxHeaderBytes)
            return bad(431, QStringLiteral("request head larger than %1 bytes").arg(kMaxHeaderBytes));
        return {};
    }

    ParseOutcome outcome;
    HttpRequest& request = outcome.request;
    const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
    if (!parseRequestLine(lines.first().chopped(lines.first().endsWith('\r') ? 1 : 0), request))
        return bad(400, QStringLiteral("malformed request line"));

    for (qsizetype i = 1; i < lines.size(); ++i) {
        QByteArray line = lines[i];
        if (line.endsWith('\r'))
            line.chop(1);
        const auto colon = line.indexOf(':');
        // Position 0 is malformed too: such a line has a colon but no name.
        if (colon <= 0)
            return bad(400, QStringLiteral("malformed header line %1").arg(i));
        request.headers.push_back({line.left(colon), line.mid(colon + 1).trimmed()});
    }

    if (request.header("Transfer-Encoding"))
        return bad(501, QStringLiteral("chunked bodies are not supported"));

    // Two lengths leave the body's end to whoever reads them: refused, as any proxy in front would.
    qsizetype lengths = 0;
    for (const auto& header : request.headers)
        lengths += header.name.compare("Content-Length", Qt::CaseInsensitive) == 0 ? 1 : 0;
    if (lengths > 1)
        return bad(400, QStringLiteral("more than one Content-Length"));

    qsizetype bodyLength = 0;
    if (const auto length = request.header("Content-Length")) {
        bool ok = false;
        bodyLength = length->toLongLong(&ok);
        if (!ok || bodyLength < 0)
            return bad(400, QStringLiteral("bad Content-Length"));
        if (bodyLength > kMaxBodyBytes)
            return bad(413, QStringLiteral("body larger than %1 bytes").arg(kMaxBodyBytes));
    }

    // Skips the four bytes of "\r\n\r\n": found at 100, they put the body at 104.
    const qsizetype bodyStart = headerEnd + 4;
    if (buffer.size() - bodyStart < bodyLength) {
        // A fresh outcome keeps the half-read request from the caller, who gets the lengths to
        // plan memory by.
        ParseOutcome waiting;
        waiting.bodyLength = bodyLength;
        waiting.headLength = bodyStart;
        waiting.wantsContinue =
            request.header("Expect").value_or(QByteArray()).compare("100-continue", Qt::CaseInsensitive) == 0;
        return waiting;
    }
    request.body = buffer.mid(bodyStart, bodyLength);
    // Bytes after the body stay: they begin the next request on a kept-alive connection.
    buffer.remove(0, bodyStart + bodyLength);
    outcome.kind = ParseOutcome::Kind::Complete;
    outcome.bodyLength = bodyLength;
    return outcome;
}

} // namespace demo
