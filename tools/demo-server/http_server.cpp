/*
 * Accepts connections on the loopback address and runs the exchange on each: bytes gather in a
 * buffer, the parser takes a request off it, the handler answers, and the reply is written at once
 * or after a delay. While a reply is held back, further input is buffered but not handled, so
 * replies keep the order of the requests. One timer per connection limits reading and idling, and
 * a budget shared by the connections limits the body bytes they reserve. A connection deletes
 * itself when its socket disconnects.
 */
#include "http_server.h"

#include "http_request_parser.h"

#include <QHostAddress>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <utility>

#ifdef Q_OS_UNIX
#include <sys/socket.h>
#endif

namespace demo {

namespace {

// Bytes a connection takes off its socket at a time: the rest waits in the system, so a fast sender
// cannot fill our memory ahead of the body budget.
constexpr qint64 kSocketReadBuffer = 1024 * 1024;

} // namespace

HttpServer::HttpServer(RequestHandler handler, ReadTimeouts timeouts, qsizetype bodiesInFlight, QObject* parent)
    : QObject(parent)
    , m_handler(std::move(handler))
    , m_timeouts(timeouts)
    , m_budget(bodiesInFlight)
{
    connect(&m_server, &QTcpServer::newConnection, this, &HttpServer::acceptConnections);
}

HttpServer::~HttpServer()
{
    // A connection gives its reservation back to the budget when destroyed. QObject would delete
    // its children after this class's members are gone, so they are deleted here, while m_budget
    // still exists.
    qDeleteAll(findChildren<HttpConnection*>(Qt::FindDirectChildrenOnly));
}

bool HttpServer::listen(quint16 port)
{
    return m_server.listen(QHostAddress::LocalHost, port);
}

void HttpServer::acceptConnections()
{
    while (QTcpSocket* socket = m_server.nextPendingConnection())
        new HttpConnection(socket, m_handler, m_timeouts, m_budget, this);
}

HttpConnection::HttpConnection(QTcpSocket* socket, const RequestHandler& handler, ReadTimeouts timeouts,
                               BodyBudget& budget, QObject* parent)
    : QObject(parent)
    , m_socket(socket)
    , m_handler(handler)
    , m_timeouts(timeouts)
    , m_budget(budget)
{
    // The socket came as a child of the listening server; from here it lives and dies with this
    // connection.
    socket->setParent(this);
    socket->setReadBufferSize(kSocketReadBuffer);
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
    // Bytes may have arrived before readyRead was connected. The call also starts the idle time
    // for a client that sends nothing.
    readAvailable();
}

HttpConnection::~HttpConnection()
{
    // Matters when a connection ends halfway through a body; after a completed request m_reserved
    // is back at 0.
    m_budget.release(m_reserved);
}

void HttpConnection::readAvailable()
{
    // A refused body is thrown away as it comes in, and the connection closes after its last byte.
    // Closing with input unread could reset the connection and cost the client the 503 reply.
    if (m_toDiscard > 0) {
        m_toDiscard -= m_socket->skip(std::min<qint64>(m_toDiscard, m_socket->bytesAvailable()));
        if (m_toDiscard == 0)
            m_socket->disconnectFromHost();
        return;
    }
    if (m_closing)
        return;
    m_buffer += m_socket->readAll();
    processBuffered();
    armDeadline();
}

// Two limits share one timer. An empty buffer gets the idle time; the first bytes of a request
// start the request time, and m_requestDeadline keeps later bytes from starting it again. A client
// that sends one byte now and then therefore still runs out of time after requestMs.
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
        // The same head is parsed again as the body comes in; a non-zero m_reserved keeps it from
        // being reserved twice.
        if (outcome.bodyLength > 0 && m_reserved == 0) {
            if (!m_budget.reserve(outcome.bodyLength)) {
                // Passes on what is still to come: a head of 200 bytes and a body of 5000, with
                // 1200 in the buffer, leave 4000 to discard.
                refuseBody(outcome.headLength + outcome.bodyLength - m_buffer.size());
                return;
            }
            m_reserved = outcome.bodyLength;
            m_buffer.reserve(outcome.headLength + outcome.bodyLength);
        }
        // Comes after the reservation, so a client waiting for leave to send gets the 503 instead
        // of an invitation when the budget is full.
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
        // Gives a following request, perhaps already in the buffer, its own full time.
        m_requestDeadline = false;
        break;
    }

    const HttpResponse response = m_handler(outcome.request);
    const bool keepAlive = outcome.request.wantsKeepAlive();
    // The request and its share of the budget are let go before any delay, so a held-back reply
    // does not tie up a large body. Zeroing m_reserved keeps the destructor from releasing it
    // again.
    outcome.request = {};
    m_budget.release(std::exchange(m_reserved, 0));
    m_buffer.squeeze();
    if (response.delayMs <= 0) {
        finish(response, keepAlive);
        return;
    }
    m_waitingForReply = true;
    armDeadline();
    // With this as context, the callback is dropped if the connection is deleted first. The
    // response is captured by value, as the local one is gone by then.
    QTimer::singleShot(response.delayMs, this, [this, response, keepAlive] {
        m_waitingForReply = false;
        finish(response, keepAlive);
    });
}

void HttpConnection::refuseBody(qsizetype rest)
{
    HttpResponse busy;
    busy.status = 503;
    busy.contentType = "text/plain; charset=utf-8";
    busy.body = QByteArrayLiteral("the back office holds too many large request bodies at once; try again shortly");
    m_socket->write(busy.serialize(false));
    m_closing = true;
    m_buffer = QByteArray();
    m_toDiscard = rest;
    // The drain has the time of a request; a client that stops sending is cut off then.
    m_deadline.start(m_timeouts.requestMs);
    if (m_toDiscard <= 0)
        m_socket->disconnectFromHost();
}

void HttpConnection::breakExchange(const HttpResponse& response, bool keepAlive)
{
    m_closing = true;
    m_deadline.stop();
    switch (response.breakage) {
    case HttpResponse::Breakage::None:
        break;
    case HttpResponse::Breakage::Drop:
        m_socket->close();
        break;
    case HttpResponse::Breakage::Reset: {
#ifdef Q_OS_UNIX
        // No lingering: closing then sends a reset instead of an orderly end.
        const linger now{1, 0};
        ::setsockopt(static_cast<int>(m_socket->socketDescriptor()), SOL_SOCKET, SO_LINGER, &now, sizeof now);
#endif
        m_socket->abort();
        break;
    }
    case HttpResponse::Breakage::Silence:
        m_socket->write(response.head(keepAlive, response.body.size()));
        // Held until the client gives up, or the idle time-out, whichever comes first.
        m_deadline.start(m_timeouts.idleMs);
        break;
    case HttpResponse::Breakage::ShortBody:
        // Announces 64 bytes more than it sends: a body of 50 bytes goes out under a
        // Content-Length of 114, and the close then comes too early for the client.
        m_socket->write(response.head(false, response.body.size() + 64) + response.body);
        m_socket->disconnectFromHost();
        break;
    }
}

void HttpConnection::finish(const HttpResponse& response, bool keepAlive)
{
    if (response.breakage != HttpResponse::Breakage::None) {
        breakExchange(response, keepAlive);
        return;
    }
    m_socket->write(response.serialize(keepAlive));
    if (!keepAlive) {
        m_closing = true;
        m_socket->disconnectFromHost();
        return;
    }
    // Restarts the timer, which stands still if the reply was held back.
    armDeadline();
    // Requests that arrived while a reply was held back.
    if (!m_buffer.isEmpty())
        QTimer::singleShot(0, this, &HttpConnection::processBuffered);
}

} // namespace demo
