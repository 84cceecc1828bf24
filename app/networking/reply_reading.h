#pragma once

#include <QByteArray>
#include <QMetaObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <string_view>

#include <qcoro/qcorotask.h>

#include "models/common/json_fields.h"
#include "networking/request_logger.h"

class QNetworkReply;

// The biggest reply the till reads. Its largest real replies (all price lists of a 100 000-product
// catalogue) stay near 20 MB; beyond this a reply is refused rather than held and parsed.
inline constexpr qint64 kMaxReplyBytes = 64LL * 1024 * 1024;
// Bodies from this size on are logged and decoded on a worker thread, so the screen keeps drawing.
inline constexpr qsizetype kReadOnScreenThreadBytes = 256 * 1024;
// How much of a reply body the log shows.
inline constexpr qsizetype kLoggedReplyBytes = 64 * 1024;

// Aborts the reply as soon as it announces or delivers more than kMaxReplyBytes.
class ReplySizeGuard {
public:
    explicit ReplySizeGuard(QNetworkReply& reply);
    ~ReplySizeGuard();
    ReplySizeGuard(const ReplySizeGuard&) = delete;
    ReplySizeGuard& operator=(const ReplySizeGuard&) = delete;

    bool tripped() const { return m_tripped; }
    // The error text for a tripped guard.
    static QString reason();

private:
    QMetaObject::Connection m_connection;
    bool m_tripped = false;
};

// The body as the log shows it: secrets masked, cut to kLoggedReplyBytes with its full size noted.
QByteArray loggedReplyBody(const RequestLogger& logger, const QByteArray& body);

// Logs the reply (off the screen's thread when the body is big).
QCoro::Task<void> logReplyAside(RequestLogger logger, int status, QUrl url, HeaderList headers,
                                QByteArray body);

// Reads the body with `read` (off the screen's thread when it is big). Malformed text, nesting beyond
// json::kMaxNesting and json::NotAnObject throw ApiError NotJson, saying why; whatever else `read`
// throws passes through as it is.
QCoro::Task<void> readReplyBody(QByteArray body, QString contentType, int status, QString operation,
                                std::function<void(std::string_view)> read);

// Decodes the body as a JSON object (off the screen's thread when it is big); throws ApiError NotJson
// when it is not one, saying why.
QCoro::Task<json::Json> decodeReplyObject(QByteArray body, QString contentType, int status, QString operation);
