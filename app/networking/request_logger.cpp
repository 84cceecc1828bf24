/*
 * Writes the log entries of an exchange and keeps its credentials out of them. The constructor
 * collects the secrets from the request headers, and redact removes them from the URLs, header
 * values, bodies and error texts logged later. logRequest must come before logReply, which takes
 * the method and the start time from it.
 */
#include "networking/request_logger.h"

// Bodies and headers only when asked for: replies hold personal data.
namespace {

// Shorter secrets would blank ordinary words in the log; the credential and the login key are far longer.
constexpr qsizetype kShortestSecret = 6;

// Drops a user name and password written into the URL itself.
QString printableUrl(const QUrl& url)
{
    return url.toDisplayString(QUrl::RemoveUserInfo);
}

} // namespace

RequestLogger::RequestLogger(const HeaderList& requestHeaders)
{
    // Started here too, so that the elapsed time is valid even if logError comes without a
    // logRequest.
    m_clock.start();
    for (const auto& [name, value] : requestHeaders) {
        if (!isCredentialHeader(name))
            continue;
        QByteArray secret = value;
        // Only the part after the scheme is kept, so "Basic abcdefgh" gives "abcdefgh", which is
        // then also masked where it appears without the prefix.
        if (name.compare("Authorization", Qt::CaseInsensitive) == 0 && secret.startsWith("Basic "))
            secret = secret.mid(6);
        if (secret.size() >= kShortestSecret)
            m_secrets.append(secret);
    }
}

bool RequestLogger::isCredentialHeader(const QByteArray& name)
{
    // Header names are compared without regard to case, as HTTP defines them.
    return name.compare("Authorization", Qt::CaseInsensitive) == 0 ||
           name.compare("Login", Qt::CaseInsensitive) == 0;
}

const QByteArray& RequestLogger::mask()
{
    static const QByteArray text("<masked>");
    return text;
}

QByteArray RequestLogger::redact(QByteArray text) const
{
    // The text is a copy, so the caller's bytes stay as they are.
    for (const QByteArray& secret : m_secrets)
        text.replace(secret, mask());
    return text;
}

QString RequestLogger::headerLines(const HeaderList& headers) const
{
    QString lines;
    for (const auto& [name, value] : headers) {
        // A credential header is masked whole, even when its value was too short to be collected
        // as a secret.
        const QByteArray shown = isCredentialHeader(name) ? mask() : redact(value);
        lines += QStringLiteral("\n  %1: %2").arg(QString::fromLatin1(name), QString::fromUtf8(shown));
    }
    return lines;
}

void RequestLogger::logRequest(const QByteArray& method, const QUrl& url, const HeaderList& headers,
                               const QByteArray& body) const
{
    // Remembered for logReply, which is not given the method; the members are mutable because the
    // logging methods are const.
    m_method = method;
    m_clock.restart();
    // The streamed values are computed only when the debug level is on, so masking a body costs
    // nothing otherwise.
    qCDebug(lcApi).noquote() << "*** Request ***\n"
                             << method << redact(printableUrl(url).toUtf8())
                             << "\nheaders:" << headerLines(headers)
                             << "\nbody:" << QString::fromUtf8(redact(body));
}

void RequestLogger::logReply(int status, const QUrl& url, const HeaderList& headers,
                             const QByteArray& body) const
{
    // This line shows the path alone, without host or query.
    qCInfo(lcApi).noquote() << m_method << redact(url.path().toUtf8()) << status << m_clock.elapsed() << "ms";
    qCDebug(lcApi).noquote() << "*** Response ***\n"
                             << status << redact(printableUrl(url).toUtf8())
                             << "\nheaders:" << headerLines(headers)
                             << "\nbody:" << QString::fromUtf8(redact(body));
}

void RequestLogger::logError(const QByteArray& method, const QUrl& url, const QString& error) const
{
    qCInfo(lcApi).noquote() << method << redact(url.path().toUtf8()) << "failed after" << m_clock.elapsed()
                            << "ms:" << QString::fromUtf8(redact(error.toUtf8()));
}
