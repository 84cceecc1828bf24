#pragma once

#include "body_budget.h"
#include "http_message.h"

#include <QObject>
#include <QTcpServer>
#include <QTimer>

#include <functional>

class QTcpSocket;

namespace demo {

using RequestHandler = std::function<HttpResponse(const HttpRequest&)>;

// How long a client may take: to send a whole request once it has begun one (so half-sent requests
// cannot pile up), and to start a next request on a kept-alive connection.
struct ReadTimeouts {
    int requestMs = 10000;
    int idleMs = 60000;
};

// A small HTTP/1.1 server on the loopback address: keep-alive, Content-Length bodies, replies in
// request order on each connection, the bodies in flight together held under a cap.
class HttpServer : public QObject {
    Q_OBJECT
public:
    HttpServer(RequestHandler handler, ReadTimeouts timeouts, qsizetype bodiesInFlight, QObject* parent = nullptr);
    // Connections go first: they hand their reservations back to the budget.
    ~HttpServer() override;

    // Port 0 picks a free one. Only 127.0.0.1 is ever bound.
    bool listen(quint16 port);
    quint16 port() const { return m_server.serverPort(); }
    QString errorString() const { return m_server.errorString(); }
    const BodyBudget& bodyBudget() const { return m_budget; }

private:
    void acceptConnections();

    QTcpServer m_server;
    RequestHandler m_handler;
    ReadTimeouts m_timeouts;
    BodyBudget m_budget;
};

// One client connection. Reads requests one at a time so that a delayed reply keeps its place.
class HttpConnection : public QObject {
    Q_OBJECT
public:
    HttpConnection(QTcpSocket* socket, const RequestHandler& handler, ReadTimeouts timeouts, BodyBudget& budget,
                   QObject* parent);
    ~HttpConnection() override;

private:
    void readAvailable();
    // Status 503 for a body the budget cannot hold; the body is read and dropped so the client sees it.
    void refuseBody(qsizetype rest);
    void breakExchange(const HttpResponse& response, bool keepAlive);
    // Idle deadline while nothing is buffered, request deadline from the first byte of a request,
    // none while a reply is held back.
    void armDeadline();
    void processBuffered();
    void finish(const HttpResponse& response, bool keepAlive);

    QTcpSocket* m_socket;
    const RequestHandler& m_handler;
    ReadTimeouts m_timeouts;
    BodyBudget& m_budget;
    qsizetype m_reserved = 0;
    qsizetype m_toDiscard = 0;
    QTimer m_deadline;
    bool m_requestDeadline = false;
    QByteArray m_buffer;
    bool m_waitingForReply = false;
    bool m_closing = false;
    bool m_continueSent = false;
};

} // namespace demo
