#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>
#include <string_view>

#include <qcoro/qcorotask.h>

#include "models/common/json_fields.h"
#include "networking/http_client.h"
#include "networking/request_logger.h"

// What one operation sends: the parts that differ between the server operations.
struct HttpCall {
    QString operation;                    // the operation's name, for errors and the log
    QByteArray method;                    // "GET", "POST" or "PUT"
    QString path;                         // appended to the base address
    QList<QPair<QString, QString>> query; // in the order they are sent
    std::optional<QByteArray> body;       // UTF-8 text; absent for GET
    QByteArray contentType;               // replaces the default "content-type" when set
};

// The request address: the base (the client's own when the given one is blank, used as it is when
// absolute, otherwise resolved against the client's) followed by the path, doubled "/" after "://"
// reduced, then the query in order.
QUrl requestUrl(const QString& clientBase, const QString& apiBase, const HttpCall& call);

// The client's default headers in order, with the operation's content type in place of the default.
HeaderList requestHeaders(const HeaderList& defaults, const QByteArray& contentType);

// A reply that arrived with a status from 200 to 299, its body not decoded yet: a page list asks for
// its next pages while it decodes this one.
struct ArrivedReply {
    QString operation;
    QByteArray method;
    QUrl url;
    RequestLogger logger;
    QByteArray body;
    QString contentType;
    int status = 0;
};

// Sends the request and gives the reply as it arrived; throws ApiError for every failure of the
// exchange (refused server address, no connection, time-out, status outside 200 to 299, body above
// kMaxReplyBytes).
QCoro::Task<ArrivedReply> receiveReply(HttpClient client, QString apiBase, HttpCall call);

// The arrived reply's JSON object; throws ApiError when the body is not a JSON object or nests too
// deep.
QCoro::Task<json::Json> decodeArrived(ArrivedReply reply);
// The same with a reader of the text (see readReplyBody).
QCoro::Task<void> readArrived(ArrivedReply reply, std::function<void(std::string_view)> read);

// Both: sends the request and gives the reply's JSON object.
QCoro::Task<json::Json> sendForJson(HttpClient client, QString apiBase, HttpCall call);
