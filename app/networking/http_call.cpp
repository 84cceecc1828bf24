/*
 * Carries one HttpCall through its exchange with the server. receiveReply checks the address,
 * builds URL and headers, sends, waits under two time limits and sorts failures into ApiError
 * kinds; what survives is an ArrivedReply. decodeArrived or readArrived then reads its body, and
 * sendForJson chains sending and decoding. Failures are logged before they are thrown, which is
 * why the logger travels inside the ArrivedReply.
 */
#include "networking/http_call.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrlQuery>

#include <memory>

#include <qcoro/qcoronetworkreply.h>

#include "networking/api_error.h"
#include "networking/http_timeouts.h"
#include "networking/network_manager.h"
#include "networking/one_shot_body.h"
#include "networking/reply_reading.h"
#include "utils/app_settings.h"

namespace {

// Deletion waits for the event loop, because a reply or manager must not be destroyed while one of
// its own signals is still being delivered.
struct DeleteLater {
    void operator()(QObject* object) const { object->deleteLater(); }
};

// Reads go out as they are; a request that changes data on the server reads its body only once, so the
// network stack cannot repeat it on its own (see OneShotBody). Nor does it follow a redirect: the back
// office never moves a request that changes data, and following one sometimes sent it twice.
QNetworkReply* startRequest(QNetworkAccessManager& manager, const QNetworkRequest& request,
                            const HttpCall& call)
{
    if (call.method == "GET")
        return manager.get(request);
    const QByteArray body = call.body.value_or(QByteArray());
    QNetworkRequest once = request;
    // With buffering off, Qt cannot measure a body that is read only once, so the length has to be
    // stated.
    once.setHeader(QNetworkRequest::ContentLengthHeader, body.size());
    once.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
    once.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // The manager is the body's parent and frees it, so the body lasts as long as the manager
    // does.
    return manager.sendCustomRequest(once, call.method, new OneShotBody(body, &manager));
}

QString contentTypeOf(const QNetworkReply& reply)
{
    const QString type = reply.header(QNetworkRequest::ContentTypeHeader).toString();
    return type.isEmpty() ? QStringLiteral("none") : type;
}

} // namespace

QUrl requestUrl(const QString& clientBase, const QString& apiBase, const HttpCall& call)
{
    QString base;
    if (apiBase.trimmed().isEmpty())
        base = clientBase;
    else if (!QUrl(apiBase).isRelative() || clientBase.isEmpty())
        base = apiBase;
    else
        base = QUrl(clientBase).resolved(QUrl(apiBase)).toString();

    QUrl url(collapseDoubledSlashes(base + call.path));
    if (!call.query.isEmpty()) {
        QUrlQuery query;
        for (const auto& [name, value] : call.query)
            query.addQueryItem(name, value);
        // Set only when there are parameters; an empty query would leave a bare "?" on the
        // address.
        url.setQuery(query);
    }
    return url;
}

HeaderList requestHeaders(const HeaderList& defaults, const QByteArray& contentType)
{
    HeaderList headers = defaults;
    if (contentType.isEmpty())
        return headers;
    // The value is replaced in place to keep the header order, and the name is matched in any case
    // so that no second content type is sent. For loginPage the default "text/plain" becomes the
    // form type; without a match the header is appended.
    for (auto& [name, value] : headers) {
        if (name.compare("content-type", Qt::CaseInsensitive) == 0) {
            value = contentType;
            return headers;
        }
    }
    headers.append({"content-type", contentType});
    return headers;
}

// The parameters are taken by value because they must live in the coroutine's frame across each
// suspension; references could dangle once the caller has moved on.
QCoro::Task<ArrivedReply> receiveReply(HttpClient client, QString apiBase, HttpCall call)
{
    const HeaderList headers = requestHeaders(client.headers, call.contentType);
    const RequestLogger logger(headers);

    if (const QString problem = serverUrlProblem(apiBase); !problem.isEmpty()) {
        logger.logError(call.method, QUrl(call.path), problem);
        throw ApiError(ApiError::Kind::BadAddress, call.operation, problem);
    }
    const QUrl url = requestUrl(client.baseUrl, apiBase, call);

    QNetworkRequest request(url);
    // Qt treats a null value as a request to remove the header, so a null one is sent as an empty
    // value instead.
    for (const auto& [name, value] : headers)
        request.setRawHeader(name, value.isNull() ? QByteArray("") : value);
    const HttpTimeouts timeouts = httpTimeouts();
    // This limit starts again whenever bytes move, so it needs the overall cap below. With the
    // defaults, a reply sending something every 20 s never reaches 30 s of silence but is aborted
    // after 90 s.
    request.setTransferTimeout(static_cast<int>(timeouts.inactivity.count()));
    logger.logRequest(call.method, url, headers, call.body.value_or(QByteArray()));

    // GETs share one manager; any other request gets its own for this exchange. It is declared
    // before the reply so that the reply is released first.
    std::unique_ptr<QNetworkAccessManager, DeleteLater> ownManager(
        call.method == "GET" ? nullptr : newNetworkManager());
    QNetworkAccessManager& manager = ownManager ? *ownManager : sharedReadManager();
    std::unique_ptr<QNetworkReply, DeleteLater> reply(startRequest(manager, request, call));
    bool overallTimeUp = false;
    QTimer overallCap;
    overallCap.setSingleShot(true);
    // The flag is set before the abort, because aborting finishes the reply and the code after the
    // wait reads the flag. The reply is the connection's context, so the lambda cannot run once it
    // is gone.
    QObject::connect(&overallCap, &QTimer::timeout, reply.get(), [&overallTimeUp, &reply] {
        overallTimeUp = true;
        reply->abort();
    });
    overallCap.start(timeouts.total);
    const ReplySizeGuard sizeGuard(*reply);

    co_await reply.get();
    overallCap.stop();

    const QNetworkReply::NetworkError error = reply->error();
    // Without an HTTP answer the attribute is invalid and converts to 0, which the checks below
    // take as no status.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QByteArray body = reply->isOpen() ? reply->readAll() : QByteArray();
    if (status != 0)
        co_await logReplyAside(logger, status, url, reply->rawHeaderPairs(), body);

    // Has to come before the time-out test, which takes any cancelled reply for one that ran out
    // of time.
    if (sizeGuard.tripped()) {
        logger.logError(call.method, url, ReplySizeGuard::reason());
        throw ApiError(ApiError::Kind::TooLarge, call.operation, ReplySizeGuard::reason(), status);
    }

    // Nothing else aborts our replies, so a cancelled one ran out of time (the inactivity bound).
    if (overallTimeUp || error == QNetworkReply::OperationCanceledError ||
        error == QNetworkReply::TimeoutError) {
        const QString reason =
            QStringLiteral("the server did not answer within %1 s")
                .arg(overallTimeUp ? timeouts.total.count() / 1000.0 : timeouts.inactivity.count() / 1000.0);
        logger.logError(call.method, url, reason);
        throw ApiError(ApiError::Kind::TimedOut, call.operation, reason);
    }
    // Tested before the network error, since Qt also reports statuses such as 404 as errors and
    // they would end up as NoConnection. A redirect answering a POST or PUT is not followed and
    // ends here too.
    if (status != 0 && (status < 200 || status > 299)) {
        const QString reason = QStringLiteral("the server answered with status %1").arg(status);
        logger.logError(call.method, url, reason);
        throw ApiError(ApiError::Kind::HttpStatus, call.operation, reason, status);
    }
    // Also catches a connection that broke after the status arrived: the status may be 200 while
    // the body is incomplete.
    if (error != QNetworkReply::NoError || status == 0) {
        const QString reason =
            QStringLiteral("no usable connection to the server (%1)").arg(reply->errorString());
        logger.logError(call.method, url, reason);
        throw ApiError(ApiError::Kind::NoConnection, call.operation, reason, status);
    }
    co_return ArrivedReply{call.operation, call.method, url, logger, body, contentTypeOf(*reply), status};
}

QCoro::Task<json::Json> decodeArrived(ArrivedReply reply)
{
    // Only the body is moved out, so the method, address and logger are still there for the
    // handler. The bare `throw` passes the same error on to the caller.
    try {
        co_return co_await decodeReplyObject(std::move(reply.body), reply.contentType, reply.status,
                                             reply.operation);
    } catch (const ApiError& failure) {
        reply.logger.logError(reply.method, reply.url, failure.reason());
        throw;
    }
}

QCoro::Task<void> readArrived(ArrivedReply reply, std::function<void(std::string_view)> read)
{
    try {
        co_await readReplyBody(std::move(reply.body), reply.contentType, reply.status, reply.operation,
                               std::move(read));
    } catch (const ApiError& failure) {
        reply.logger.logError(reply.method, reply.url, failure.reason());
        throw;
    }
}

QCoro::Task<json::Json> sendForJson(HttpClient client, QString apiBase, HttpCall call)
{
    ArrivedReply reply = co_await receiveReply(std::move(client), std::move(apiBase), std::move(call));
    co_return co_await decodeArrived(std::move(reply));
}
