/*
 * Limits the size of server replies, logs them and reads their bodies. Logging and reading both go
 * through runForSize, which works in place for small bodies and on a worker thread for big ones. A
 * reader's exception is caught inside the job, carried back in a ReadOutcome and thrown again once
 * the wait is over. decodeReplyObject is readReplyBody with a JSON parser as its reader.
 */
#include "networking/reply_reading.h"

#include <QNetworkReply>
#include <QtConcurrent/QtConcurrentRun>

#include <exception>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

#include <qcoro/qcorofuture.h>

#include "models/common/page_reader.h"
#include "networking/api_error.h"

namespace {

// What reading a body left: nothing, the NotJson error, or whatever else the reader threw.
struct ReadOutcome {
    // At most one of the two is set; both empty means the body was read.
    std::optional<ApiError> notJson;
    std::exception_ptr failure;
};

ReadOutcome readBody(const QByteArray& body, const QString& contentType, int status, const QString& operation,
                     const std::function<void(std::string_view)>& read)
{
    ReadOutcome outcome;
    const auto notJson = [&](const QString& why) {
        outcome.notJson.emplace(ApiError::Kind::NotJson, operation, why, status);
        return outcome;
    };
    try {
        // The view points into the body without copying it, so the reader must not keep it longer
        // than the body lives.
        read(std::string_view(body.constData(), static_cast<size_t>(body.size())));
    } catch (const json::NestingTooDeep&) {
        return notJson(QStringLiteral("the reply nests arrays and objects deeper than %1 levels")
                           .arg(json::kMaxNesting));
    } catch (const json::Json::exception&) {
        return notJson(QStringLiteral("the reply is not JSON (content type %1, %2 bytes)")
                           .arg(contentType)
                           .arg(body.size()));
    } catch (const json::NotAnObject&) {
        return notJson(QStringLiteral("the reply is JSON but not an object"));
    } catch (...) {
        // Kept with its own type, so that readReplyBody rethrows, for example, a json::RecordError
        // unchanged and readReply can still catch it.
        outcome.failure = std::current_exception();
    }
    return outcome;
}

// Runs the job here for small bodies, on a worker thread for big ones; resumes on the calling thread.
template <class Job> QCoro::Task<std::invoke_result_t<Job>> runForSize(qsizetype size, Job job)
{
    // The limit itself already counts as big: 262143 bytes are handled here, 262144 on a worker.
    if (size < kReadOnScreenThreadBytes)
        co_return job();
    // The jobs refer to their callers' variables, which stay alive because the callers are
    // suspended until the job ends.
    co_return co_await QtConcurrent::run(std::move(job));
}

} // namespace

ReplySizeGuard::ReplySizeGuard(QNetworkReply& reply)
{
    // The lambda holds a pointer to this guard, so the destructor has to cut the connection in
    // case the reply outlives the guard.
    m_connection = QObject::connect(&reply, &QNetworkReply::downloadProgress, &reply,
                                    [this, &reply](qint64 received, qint64 total) {
                                        // The total is -1 while the size is unknown, and then only
                                        // the received bytes count. An announced total of 70 MB
                                        // trips the guard at the first progress signal.
                                        if (m_tripped || (received <= kMaxReplyBytes && total <= kMaxReplyBytes))
                                            return;
                                        // Set before abort(), which emits finished, so that a
                                        // handler of that signal already sees the guard as
                                        // tripped.
                                        m_tripped = true;
                                        reply.abort();
                                    });
}

ReplySizeGuard::~ReplySizeGuard()
{
    QObject::disconnect(m_connection);
}

QString ReplySizeGuard::reason()
{
    return QStringLiteral("the reply is larger than %1 MB").arg(kMaxReplyBytes / (1024 * 1024));
}

QByteArray loggedReplyBody(const RequestLogger& logger, const QByteArray& body)
{
    // Masked whole before cutting, so no part of a secret can survive at the cut.
    QByteArray shown = logger.redact(body);
    if (shown.size() <= kLoggedReplyBytes)
        return shown;
    // A body of 70000 bytes without secrets shows its first 65536 bytes, then "... (70000 bytes in
    // all)". The size noted is the one before masking.
    shown.truncate(kLoggedReplyBytes);
    return shown + "... (" + QByteArray::number(body.size()) + " bytes in all)";
}

QCoro::Task<void> logReplyAside(RequestLogger logger, int status, QUrl url, HeaderList headers, QByteArray body)
{
    // The body shows only at the debug level: without it there is nothing to mask or to move aside.
    if (!lcApi().isDebugEnabled()) {
        // The info line with status and duration is still written.
        logger.logReply(status, url, headers, QByteArray());
        co_return;
    }
    co_await runForSize(body.size(), [&logger, status, &url, &headers, &body] {
        logger.logReply(status, url, headers, loggedReplyBody(logger, body));
        return true;
    });
}

QCoro::Task<void> readReplyBody(QByteArray body, QString contentType, int status, QString operation,
                                std::function<void(std::string_view)> read)
{
    const ReadOutcome outcome =
        co_await runForSize(body.size(), [&] { return readBody(body, contentType, status, operation, read); });
    if (outcome.notJson)
        throw *outcome.notJson;
    if (outcome.failure)
        std::rethrow_exception(outcome.failure);
}

QCoro::Task<json::Json> decodeReplyObject(QByteArray body, QString contentType, int status, QString operation)
{
    json::Json object;
    // An array such as [1, 2] parses but is refused here, and readBody turns that into the "JSON
    // but not an object" error. The object may be filled on a worker thread, and is used below
    // only after the wait.
    const std::function<void(std::string_view)> decode = [&object](std::string_view text) {
        object = json::parse(text);
        if (!object.is_object())
            throw json::NotAnObject();
    };
    co_await readReplyBody(std::move(body), std::move(contentType), status, std::move(operation), decode);
    co_return std::move(object);
}
