#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <qcoro/qcorotask.h>

#include "networking/api_error.h"
#include "networking/custom_dio.h"
#include "networking/http_call.h"
#include "storage/SharedPref/my_shared_pref.h"

namespace {

// A loopback peer that keeps connections open, sets a cookie with every answer, remembers every request
// head, and drops the connection instead of answering once `dropFrom` requests have come.
class KeepAlivePeer : public QObject {
public:
    KeepAlivePeer()
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { serve(socket); });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }

    QString url() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()); }
    int count(const QByteArray& method) const
    {
        return static_cast<int>(std::count_if(heads.begin(), heads.end(), [&](const QByteArray& head) {
            return head.startsWith(method + ' ');
        }));
    }

    QList<QByteArray> heads;
    int dropFrom = 1000;

private:
    void serve(QTcpSocket* socket)
    {
        QByteArray& buffer = m_buffers[socket];
        buffer += socket->readAll();
        const qsizetype end = buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        const QByteArray head = buffer.left(end);
        const qsizetype lengthAt = head.toLower().indexOf("content-length:");
        const int length = lengthAt < 0 ? 0 : head.mid(lengthAt + 15).split('\r').first().trimmed().toInt();
        if (buffer.size() < end + 4 + length)
            return;
        buffer.remove(0, end + 4 + length);
        heads << head;
        if (heads.size() >= dropFrom) {
            socket->abort();
            return;
        }
        const QByteArray body = R"({"success":true})";
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: keep-alive\r\n"
                      "Set-Cookie: session=agent-one; Path=/\r\nContent-Length: " +
                      QByteArray::number(body.size()) + "\r\n\r\n" + body);
    }

    QTcpServer m_server;
    QHash<QTcpSocket*, QByteArray> m_buffers;
};

// waitFor never returns from a task that throws, so the failure is caught inside.
QCoro::Task<bool> answered(QString url, HttpCall call)
{
    // A named client: GCC 12 destroys a temporary argument of an awaited call twice.
    const HttpClient client{QString(), CustomDio::defaultHeaders("Y3JlZGVudGlhbA==", "")};
    try {
        co_await sendForJson(client, url, call);
        co_return true;
    } catch (const ApiError&) {
        co_return false;
    }
}

bool send(const KeepAlivePeer& peer, const char* method)
{
    HttpCall call{QStringLiteral("probe"), method, QStringLiteral("/probe"), {}, {}, {}};
    if (QByteArray(method) != "GET")
        call.body = QByteArray(R"({"name":"kest 0001-001-1"})");
    return QCoro::waitFor(answered(peer.url(), call));
}

} // namespace

// The network stack never repeats an order on its own, and no cookie travels from one request to another.
class TestNoResend : public QObject {
    Q_OBJECT

private slots:
    void postIsNotSentAgainWhenTheConnectionDrops()
    {
        KeepAlivePeer peer;
        // A read leaves a kept-alive connection behind; the order that follows finds its connection
        // dropped before any answer.
        QVERIFY(send(peer, "GET"));
        QVERIFY(send(peer, "POST"));
        peer.dropFrom = 3;
        QVERIFY(!send(peer, "POST"));
        // A repeat would have left before the failure was reported; a request answered after it
        // shows that the peer has read everything sent before.
        peer.dropFrom = 1000;
        QVERIFY(send(peer, "GET"));
        QCOMPARE(peer.count("POST"), 2);
        QCOMPARE(peer.count("GET"), 2);
    }

    void noCookieTravelsAcrossRequestsOrALogout()
    {
        KeepAlivePeer peer;
        QVERIFY(send(peer, "GET"));
        QVERIFY(send(peer, "POST"));
        MySharedPref().logout();
        QVERIFY(send(peer, "GET"));
        QVERIFY(send(peer, "PUT"));
        QCOMPARE(peer.heads.size(), 4);
        for (const QByteArray& head : peer.heads)
            QVERIFY2(!head.toLower().contains("\r\ncookie:"), head.constData());
    }
};

QTEST_GUILESS_MAIN(TestNoResend)
#include "test_no_resend.moc"
