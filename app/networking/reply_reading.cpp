#include "networking/reply_reading.h"

#include <QNetworkReply>
#include <QtConcurrent/QtConcurrentRun>

#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include <qcoro/qcorofuture.h>

#include "networking/api_error.h"

namespace {

struct Decoded {
    json::Json value;
    std::optional<ApiError> error;
};

Decoded decode(const QByteArray& body, const QString& contentType, int status, const QString& operation)
{
    Decoded result;
    const auto notJson = [&](const QString& why) {
        result.error.emplace(ApiError::Kind::NotJson, operation, why, status);
        return std::move(result);
    };
    try {
        result.value = json::parse(std::string_view(body.constData(), static_cast<size_t>(body.size())));
    } catch (const json::NestingTooDeep&) {
        return notJson(QStringLiteral("the reply nests arrays and objects deeper than %1 levels")
                           .arg(json::kMaxNesting));
    } catch (const json::Json::exception&) {
        return notJson(QStringLiteral("the reply is not JSON (content type %1, %2 bytes)")
                           .arg(contentType)
                           .arg(body.size()));
    }
    if (!result.value.is_object())
        return notJson(QStringLiteral("the reply is JSON but not an object"));
    return result;
}

// Runs the job here for small bodies, on a worker thread for big ones; resumes on the calling thread.
template <class Job> QCoro::Task<std::invoke_result_t<Job>> runForSize(qsizetype size, Job job)
{
    if (size < kReadOnScreenThreadBytes)
        co_return job();
    co_return co_await QtConcurrent::run(std::move(job));
}

} // namespace

ReplySizeGuard::ReplySizeGuard(QNetworkReply& reply)
{
    m_connection = QObject::connect(&reply, &QNetworkReply::downloadProgress, &reply,
                                    [this, &reply](qint64 received, qint64 total) {
                                        if (m_tripped || (received <= kMaxReplyBytes && total <= kMaxReplyBytes))
                                            return;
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
    shown.truncate(kLoggedReplyBytes);
    return shown + "... (" + QByteArray::number(body.size()) + " bytes in all)";
}

QCoro::Task<void> logReplyAside(RequestLogger logger, int status, QUrl url, HeaderList headers, QByteArray body)
{
    // The body shows only at the debug level: without it there is nothing to mask or to move aside.
    if (!lcApi().isDebugEnabled()) {
        logger.logReply(status, url, headers, QByteArray());
        co_return;
    }
    co_await runForSize(body.size(), [&logger, status, &url, &headers, &body] {
        logger.logReply(status, url, headers, loggedReplyBody(logger, body));
        return true;
    });
}

QCoro::Task<json::Json> decodeReplyObject(QByteArray body, QString contentType, int status, QString operation)
{
    // Handed back by pointer: copying a big document here would hold the screen's thread after all.
    const std::shared_ptr<Decoded> decoded = co_await runForSize(
        body.size(), [&] { return std::make_shared<Decoded>(decode(body, contentType, status, operation)); });
    if (decoded->error)
        throw *decoded->error;
    co_return std::move(decoded->value);
}
