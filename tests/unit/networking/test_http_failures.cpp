#include <QTest>

#include "api_outcome.h"
#include "canned_http_server.h"
#include "networking/api_client.h"
#include "networking/custom_dio.h"
#include "networking/http_timeouts.h"
#include "utils/app_settings.h"

using namespace std::chrono_literals;
using Mode = CannedHttpServer::Mode;

Q_DECLARE_METATYPE(ApiError::Kind)

// Each way a reply can be unusable ends in the one error type, saying what failed, and never hangs.
class TestHttpFailures : public QObject {
    Q_OBJECT

    static APIClient clientFor(const QString& base)
    {
        return APIClient(HttpClient{QString(), CustomDio::defaultHeaders("Y3JlZGVudGlhbA==", "")}, base);
    }

private slots:
    void cleanup() { setHttpTimeouts({}); }

    void unusableReplies_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("inactivityMs");
        QTest::addColumn<int>("totalMs");
        QTest::addColumn<ApiError::Kind>("kind");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("reason");

        const auto json = [](int status, const QByteArray& body) {
            return CannedHttpServer::reply(status, "application/json", body);
        };
        QTest::newRow("500 with success true")
            << int(Mode::Answer) << json(500, R"({"success":true})") << 5000 << 10000
            << ApiError::Kind::HttpStatus << 500 << "status 500";
        QTest::newRow("404") << int(Mode::Answer) << json(404, "{}") << 5000 << 10000
                             << ApiError::Kind::HttpStatus << 404 << "status 404";
        QTest::newRow("HTML page with 200")
            << int(Mode::Answer)
            << CannedHttpServer::reply(200, "text/html", "<html><body>Gateway</body></html>") << 5000 << 10000
            << ApiError::Kind::NotJson << 200 << "not JSON (content type text/html";
        QTest::newRow("empty body") << int(Mode::Answer) << json(200, "") << 5000 << 10000
                                    << ApiError::Kind::NotJson << 200 << "not JSON";
        QTest::newRow("JSON array") << int(Mode::Answer) << json(200, "[1,2]") << 5000 << 10000
                                    << ApiError::Kind::NotJson << 200 << "not an object";
        QTest::newRow("key of the wrong kind")
            << int(Mode::Answer) << json(200, R"({"success":true,"session_id":"seven"})") << 5000 << 10000
            << ApiError::Kind::Record << 0 << "session_id";
        QTest::newRow("dropped connection") << int(Mode::Drop) << QByteArray() << 5000 << 10000
                                            << ApiError::Kind::NoConnection << 0 << "no usable connection";
        QTest::newRow("body cut short")
            << int(Mode::Answer)
            << QByteArray(
                   "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 90\r\n\r\n{\"succ")
            << 5000 << 10000 << ApiError::Kind::NoConnection << 200 << "no usable connection";
        QTest::newRow("silent server, inactivity bound") << int(Mode::Silent) << QByteArray() << 300 << 60000
                                                         << ApiError::Kind::TimedOut << 0 << "did not answer";
        QTest::newRow("silent server, overall cap") << int(Mode::Silent) << QByteArray() << 60000 << 300
                                                    << ApiError::Kind::TimedOut << 0 << "did not answer";
    }

    void unusableReplies()
    {
        QFETCH(int, mode);
        QFETCH(QByteArray, answer);
        QFETCH(int, inactivityMs);
        QFETCH(int, totalMs);
        QFETCH(ApiError::Kind, kind);
        QFETCH(int, status);
        QFETCH(QString, reason);

        CannedHttpServer server;
        server.mode = Mode(mode);
        server.answer = answer;
        setHttpTimeouts({std::chrono::milliseconds(inactivityMs), std::chrono::milliseconds(totalMs)});

        const auto outcome = outcomeOf(clientFor(server.url()).shopSession(7));
        QVERIFY2(outcome.otherFailure.isEmpty(), qPrintable(outcome.otherFailure));
        QVERIFY(!outcome.value);
        QVERIFY(outcome.error);
        QCOMPARE(outcome.error->kind(), kind);
        QCOMPARE(outcome.error->httpStatus(), status);
        QCOMPARE(outcome.error->operation(), QString("shopSession"));
        QVERIFY2(outcome.error->message().startsWith("shopSession failed: "), outcome.error->what());
        QVERIFY2(outcome.error->reason().contains(reason), outcome.error->what());
    }

    void recordErrorNamesRecordAndKey()
    {
        CannedHttpServer server;
        server.answer = CannedHttpServer::reply(200, "application/json", R"({"success":"yes"})");
        const auto outcome = outcomeOf(clientFor(server.url()).loginPage());
        QVERIFY(outcome.error);
        QCOMPARE(outcome.error->kind(), ApiError::Kind::Record);
        QCOMPARE(outcome.error->record(), std::string("BaseModel"));
        QCOMPARE(outcome.error->key(), std::string("success"));
    }

    // A refused address is the operation's error, and nothing reaches any server.
    void refusedServerAddressIsNeverContacted_data()
    {
        QTest::addColumn<QString>("scheme");
        QTest::newRow("ftp") << "ftp";
        QTest::newRow("blank") << "";
    }

    void refusedServerAddressIsNeverContacted()
    {
        QFETCH(QString, scheme);
        CannedHttpServer server;
        server.answer = CannedHttpServer::reply(200, "application/json", R"({"success":true})");
        const QString base = scheme.isEmpty() ? QString() : QString(server.url()).replace("http", scheme);
        const auto outcome = outcomeOf(clientFor(base).splashData());
        QVERIFY(outcome.error);
        QCOMPARE(outcome.error->kind(), ApiError::Kind::BadAddress);
        QCOMPARE(outcome.error->reason(), serverUrlProblem(base));
        QCOMPARE(server.connections, 0);
    }

    void acceptedReplyIsRead()
    {
        CannedHttpServer server;
        server.answer = CannedHttpServer::reply(201, "application/json",
                                                R"({"success":false,"message":"closed","session_id":9})");
        const auto outcome = outcomeOf(clientFor(server.url()).shopSession(7));
        QVERIFY(!outcome.error);
        QVERIFY(outcome.value);
        QCOMPARE(outcome.value->success, std::optional<bool>(false));
        QCOMPARE(outcome.value->message, std::optional<std::string>("closed"));
        QCOMPARE(outcome.value->session_id, std::optional<std::int64_t>(9));
    }
};

QTEST_GUILESS_MAIN(TestHttpFailures)
#include "test_http_failures.moc"
