#include "http_server.h"

#include "http_request_parser.h"

#include <QHostAddress>
#include <QTcpSocket>
#include <QTimer>

namespace demo {

HttpServer::HttpServer(RequestHandler handler, QObject* parent)
    : QObject(parent)
    , m_handler(std::move(handler))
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
        new HttpConnection(socket, m_handler, this);
}

HttpConnection::HttpConnection(QTcpSocket* socket, const RequestHandler& handler, QObject* parent)
    : QObject(parent)
    , m_socket(socket)
    , m_handler(handler)
{
    socket->setParent(this);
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
        break;
    }

    const HttpResponse response = m_handler(outcome.request);
    const bool keepAlive = outcome.request.wantsKeepAlive();
    if (response.delayMs <= 0) {
        finish(response, keepAlive);
        return;
    }
    m_waitingForReply = true;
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
    // Requests that arrived while a reply was held back.
    if (!m_buffer.isEmpty())
        QTimer::singleShot(0, this, &HttpConnection::processBuffered);
}

} // namespace demo
