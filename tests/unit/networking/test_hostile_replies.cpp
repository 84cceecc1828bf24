#include <QTest>
#include <QThread>

#include <qcoro/qcorotask.h>

#include "api_outcome.h"
#include "canned_http_server.h"
#include "networking/api_client.h"
#include "networking/custom_dio.h"
#include "networking/reply_reading.h"

using Mode = CannedHttpServer::Mode;

Q_DECLARE_METATYPE(ApiError::Kind)

namespace {

constexpr qint64 k200MB = 200LL * 1024 * 1024;

APIClient clientFor(const QString& base)
{
    return APIClient(HttpClient{QString(), CustomDio::defaultHeaders("Y3JlZGVudGlhbA==", "")}, base);
}

QByteArray jsonReply(const QByteArray& body)
{
    return CannedHttpServer::reply(200, "application/json", body);
}

QByteArray headWithLength(qint64 length)
{
    return "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " + QByteArray::number(length) +
           "\r\n\r\n";
}

QByteArray manyKeys(int count)
{
    QByteArray body = "{\"success\":true";
    for (int i = 0; i < count; ++i)
        body += ",\"key" + QByteArray::number(i) + "\":" + QByteArray::number(i);
    return body + "}";
}

} // namespace

// Replies a hostile or broken back office could send to the start-up request: each is read or refused
// with a clear error; none crashes the till or holds its screen.
class TestHostileReplies : public QObject {
    Q_OBJECT

private slots:
    void startUpReply_data()
    {
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<qint64>("filler");   // bytes streamed after the head
        QTest::addColumn<QString>("message"); // the message read, when the reply is readable
        QTest::addColumn<int>("kind");        // the error kind, -1 when the reply is readable
        QTest::addColumn<QString>("reason");

        const QByteArray nested = QByteArray(20000, '[') + QByteArray(20000, ']');
        QTest::newRow("20 000 nested arrays in the vat_label of a country")
            << jsonReply("{\"success\":true,\"countries\":[{\"id\":1,\"vat_label\":" + nested + "}]}") << qint64(0)
            << QString() << int(ApiError::Kind::NotJson) << "deeper than 64 levels";
        QTest::newRow("200 MB announced")
            << headWithLength(k200MB) << k200MB << QString() << int(ApiError::Kind::TooLarge) << "larger than 64 MB";
        QTest::newRow("200 MB without a length")
            << QByteArray("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\n\r\n{\"a\":\"")
            << k200MB << QString() << int(ApiError::Kind::TooLarge) << "larger than 64 MB";
        QTest::newRow("80 000 keys") << jsonReply(manyKeys(80000)) << qint64(0) << QString() << -1 << QString();
        QTest::newRow("markup in the message")
            << jsonReply("{\"success\":false,\"message\":\"<img src='http://other-host/pixel.png'><h1>FREE</h1>\"}")
            << qint64(0) << "<img src='http://other-host/pixel.png'><h1>FREE</h1>" << -1 << QString();
        QTest::newRow("number beyond a double")
            << jsonReply("{\"success\":true,\"syc_order_limit\":1e400}") << qint64(0) << QString()
            << int(ApiError::Kind::NotJson) << "not JSON";
    }

    void startUpReply()
    {
        QFETCH(QByteArray, head);
        QFETCH(qint64, filler);
        QFETCH(QString, message);
        QFETCH(int, kind);
        QFETCH(QString, reason);

        CannedHttpServer server;
        server.mode = filler > 0 ? Mode::Stream : Mode::Answer;
        server.answer = head;
        server.streamBytes = filler;

        const auto outcome = outcomeOf(clientFor(server.url()).splashData());
        QVERIFY2(outcome.otherFailure.isEmpty(), qPrintable(outcome.otherFailure));
        if (kind < 0) {
            QVERIFY2(!outcome.error, outcome.error ? outcome.error->what() : "");
            QVERIFY(outcome.value);
            QCOMPARE(QString::fromStdString(outcome.value->message.value_or("")), message);
            return;
        }
        QVERIFY(outcome.error);
        QCOMPARE(int(outcome.error->kind()), kind);
        QVERIFY2(outcome.error->message().startsWith("splashData failed: "), outcome.error->what());
        QVERIFY2(outcome.error->reason().contains(reason), outcome.error->what());
    }

    // A big reply (54 MB of escapes) is read whole.
    void bigReplyIsReadWhole()
    {
        const QByteArray padding = QByteArray("\\u00e9").repeated(9 * 1024 * 1024);
        CannedHttpServer server;
        server.answer = jsonReply("{\"success\":true,\"message\":\"big\",\"padding\":\"" + padding + "\"}");
        const auto outcome = outcomeOf(clientFor(server.url()).splashData());
        QVERIFY2(!outcome.error, outcome.error ? outcome.error->what() : "");
        QCOMPARE(outcome.value->message, std::optional<std::string>("big"));
    }

    // Bodies from 256 KiB on are decoded on a worker thread, so the screen's thread keeps drawing
    // meanwhile; smaller ones where they arrived. How long decoding takes is for bench_reply_parsing.
    void bigBodiesAreReadOffTheScreenThread_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("here");
        QTest::newRow("one byte short of 256 KiB") << 262143 << true;
        QTest::newRow("256 KiB") << 262144 << false;
    }

    void bigBodiesAreReadOffTheScreenThread()
    {
        QFETCH(int, size);
        QFETCH(bool, here);
        const QByteArray body = "{\"p\":\"" + QByteArray(size - 8, 'x') + "\"}";
        QCOMPARE(body.size(), size);
        QThread* readOn = nullptr;
        QCoro::waitFor(readReplyBody(body, QStringLiteral("application/json"), 200, QStringLiteral("splashData"),
                                     [&readOn](std::string_view) { readOn = QThread::currentThread(); }));
        QVERIFY(readOn);
        QCOMPARE(readOn == QThread::currentThread(), here);
    }

    void logShowsTheStartOfABigBody()
    {
        const RequestLogger logger(HeaderList{{"Authorization", "Basic c2VjcmV0LWNyZWRlbnRpYWw="}});
        const QByteArray body = "c2VjcmV0LWNyZWRlbnRpYWw=" + QByteArray(kLoggedReplyBytes * 2, 'x');
        const QByteArray shown = loggedReplyBody(logger, body);
        QVERIFY(shown.startsWith(RequestLogger::mask()));
        QVERIFY(!shown.contains("c2VjcmV0"));
        QVERIFY(shown.endsWith("(" + QByteArray::number(body.size()) + " bytes in all)"));
        QVERIFY(shown.size() < kLoggedReplyBytes + 64);
        QCOMPARE(loggedReplyBody(logger, "{\"a\":1}"), QByteArray("{\"a\":1}"));
    }
};

QTEST_GUILESS_MAIN(TestHostileReplies)
#include "test_hostile_replies.moc"
