#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

#include "utils/log.h"

using HeaderList = QList<QPair<QByteArray, QByteArray>>;

// Logs the exchanges with the server (category "pos.api"). By default one line per exchange: the
// method, the path, the status and the duration, since replies carry customers' personal data. The
// headers and bodies go to the debug level, which is off unless turned on
// (QT_LOGGING_RULES="pos.api.debug=true"). The values of the credential headers are always masked;
// the secrets are also blanked wherever else they might appear (an echoing server, an error text),
// so the log never holds them.
class RequestLogger {
public:
    // The texts that must never reach the log: the values of the credential headers of this request.
    explicit RequestLogger(const HeaderList& requestHeaders);

    void logRequest(const QByteArray& method, const QUrl& url, const HeaderList& headers,
                    const QByteArray& body) const;
    void logReply(int status, const QUrl& url, const HeaderList& headers, const QByteArray& body) const;
    void logError(const QByteArray& method, const QUrl& url, const QString& error) const;

    static bool isCredentialHeader(const QByteArray& name);
    static const QByteArray& mask();
    // The text with every secret replaced by the mask.
    QByteArray redact(QByteArray text) const;

private:
    QString headerLines(const HeaderList& headers) const;

    QList<QByteArray> m_secrets;
    // The exchange as the request started it, for the line of its outcome.
    mutable QByteArray m_method;
    mutable QElapsedTimer m_clock;
};
