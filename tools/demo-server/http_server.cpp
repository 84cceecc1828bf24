#include "http_server.h"

#include "http_request_parser.h"

#include <QHostAddress>
#include <QTcpSocket>
#include <QTimer>

namespace demo {

HttpServer::HttpServer(RequestHandler handler, ReadTimeouts timeouts, QObject* parent)
    : QObject(parent)
    , m_handler(std::move(handler))
    , m_timeouts(timeouts)
{
    connect(&m_server, &QTcpServer::newConnection, this, &HttpServer::acceptConnections);
}

bool HttpServer::listen(quint16 port)
{
    return m_server.listen(QHostAddress::LocalHost, port);
}

void HttpServer::acceptConnections()
{
    while (QTcpSocket* socket = m_server.nextPendingConnection())
        new HttpConnection(socket, m_handler, m_timeouts, this);
}

HttpConnection::HttpConnection(QTcpSocket* socket, const RequestHandler& handler, ReadTimeouts timeouts,
                               QObject* parent)
    : QObject(parent)
    , m_socket(socket)
    , m_handler(handler)
    , m_timeouts(timeouts)
{
    socket->setParent(this);
    m_deadline.setSingleShot(true);
    connect(&m_deadline, &QTimer::timeout, this, [this] {
        if (m_waitingForReply)
            return;
        m_closing = true;
        m_socket->abort();
        deleteLater();
    });
    connect(socket, &QTcpSocket::readyRead, this, &HttpConnection::readAvailable);
    connect(socket, &QTcpSocket::disconnected, this, &QObject::deleteLater);
    readAvailable();
}

void HttpConnection::readAvailable()
{
    if (m_closing)
        return;
    m_buffer += m_socket->readAll();
    processBuffered();
    armDeadline();
}

void HttpConnection::armDeadline()
{
    if (m_closing || m_waitingForReply) {
        m_deadline.stop();
        return;
    }
    if (m_buffer.isEmpty()) {
        m_requestDeadline = false;
        m_deadline.start(m_timeouts.idleMs);
    } else if (!m_requestDeadline) {
        m_requestDeadline = true;
        m_deadline.start(m_timeouts.requestMs);
    }
}

void HttpConnection::processBuffered()
{
    if (m_waitingForReply || m_closing)
        return;
    ParseOutcome outcome = takeRequest(m_buffer);
    switch (outcome.kind) {
    case ParseOutcome::Kind::Incomplete:
        if (outcome.wantsContinue && !m_continueSent) {
            m_continueSent = true;
            m_socket->write("HTTP/1.1 100 Continue\r\n\r\n");
        }
        return;
    case ParseOutcome::Kind::Bad: {
        HttpResponse refusal;
        refusal.status = outcome.errorStatus;
        refusal.contentType = "text/plain; charset=utf-8";
        refusal.body = outcome.errorText.toUtf8();
        finish(refusal, false);
        return;
    }
    case ParseOutcome::Kind::Complete:
        m_continueSent = false;
        m_requestDeadline = false;
        break;
    }

    const HttpResponse response = m_handler(outcome.request);
    const bool keepAlive = outcome.request.wantsKeepAlive();
    if (response.delayMs <= 0) {
        finish(response, keepAlive);
        return;
    }
    m_waitingForReply = true;
    armDeadline();
    QTimer::singleShot(response.delayMs, this, [this, response, keepAlive] {
        m_waitingForReply = false;
        finish(response, keepAlive);
    });
}

void HttpConnection::finish(const HttpResponse& response, bool keepAlive)
{
    if (response.dropConnection) {
        m_closing = true;
        m_socket->close();
        return;
    }
    m_socket->write(response.serialize(keepAlive));
    if (!keepAlive) {
        m_closing = true;
        m_socket->disconnectFromHost();
        return;
    }
    armDeadline();
    // Requests that arrived while a reply was held back.
    if (!m_buffer.isEmpty())
        QTimer::singleShot(0, this, &HttpConnection::processBuffered);
}

} // namespace demo
