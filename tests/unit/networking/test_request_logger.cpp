#include <QRegularExpression>
#include <QTest>

#include "networking/request_logger.h"

namespace {

QStringList captured;

void capture(QtMsgType, const QMessageLogContext& context, const QString& message)
{
    if (QByteArray(context.category) == "pos.api")
        captured << message;
}

} // namespace

class TestRequestLogger : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        captured.clear();
        QLoggingCategory::setFilterRules("pos.api.debug=true");
        qInstallMessageHandler(capture);
    }

    void cleanup() { qInstallMessageHandler(nullptr); }

    // The credential headers are masked, and the secrets are blanked wherever else they turn up.
    void secretsNeverReachTheLog()
    {
        const QByteArray credential = "Q1JFREVOVElBTC0xMjM0NTY=";
        const QByteArray loginKey = "eyJsb2dpbiI6ImRlbW8iLCJwd2QiOiJkZW1vIn0=";
        const HeaderList headers{{"Authorization", "Basic " + credential},
                                 {"Accept", "application/json"},
                                 {"content-type", "text/plain"},
                                 {"Login", loginKey}};
        const RequestLogger logger(headers);
        const QUrl url("http://user:pw@127.0.0.1:8000/kestrun/pos/login");
        logger.logRequest("POST", url, headers, "{\"note\":\"" + loginKey + "\"}");
        logger.logReply(200, url, {{"Server", "demo"}, {"login", loginKey}},
                        "{\"echo\":\"" + credential + "\"}");
        logger.logError("POST", url, "failed with " + QString::fromLatin1(credential));

        const QString log = captured.join('\n');
        // The request, the outcome line and the reply, and the error.
        QCOMPARE(captured.size(), 4);
        QVERIFY(!log.contains(credential));
        QVERIFY(!log.contains(loginKey));
        QVERIFY(!log.contains("pw@"));
        QVERIFY(log.contains("Authorization: <masked>"));
        QVERIFY(log.contains("Login: <masked>"));
        QVERIFY(log.contains("login: <masked>"));
        QVERIFY(log.contains("Accept: application/json"));
        QVERIFY(log.contains("POST http://127.0.0.1:8000/kestrun/pos/login"));
        QVERIFY(log.contains("Server: demo"));
        QVERIFY(log.contains("{\"echo\":\"<masked>\"}"));
    }

    // Without the debug rule only the outcome of each exchange is logged: no header, no body.
    void defaultLevelLogsOutcomesOnly_data()
    {
        QTest::addColumn<QString>("rules");
        QTest::addColumn<bool>("bodies");
        QTest::newRow("default") << QString() << false;
        QTest::newRow("info") << "pos.api.info=true" << false;
        QTest::newRow("debug") << "pos.api.debug=true" << true;
    }

    void defaultLevelLogsOutcomesOnly()
    {
        QFETCH(QString, rules);
        QFETCH(bool, bodies);
        QLoggingCategory::setFilterRules(rules);
        const HeaderList headers{{"Login", "eyJsb2dpbiI6ImRlbW8iLCJwd2QiOiJkZW1vIn0="}};
        const RequestLogger logger(headers);
        const QUrl url("http://127.0.0.1:8000/kestrun/pos/customers?shop_id=3&offset=0");
        logger.logRequest("GET", url, headers, {});
        logger.logReply(200, url, {}, R"({"customers":[{"name":"Ada Lovelace","phone":"+44 20 7946 0958"}]})");
        logger.logError("GET", url, "the server answered with status 500");

        const QString log = captured.join('\n');
        QVERIFY(log.contains(QRegularExpression("GET /kestrun/pos/customers 200 \\d+ ms")));
        QVERIFY(log.contains(QRegularExpression("GET /kestrun/pos/customers failed after \\d+ ms: the server")));
        QCOMPARE(log.contains("Ada Lovelace"), bodies);
        QCOMPARE(log.contains("+44 20 7946 0958"), bodies);
        QCOMPARE(log.contains("shop_id"), bodies);
        QCOMPARE(log.contains("Login: <masked>"), bodies);
        QVERIFY(!log.contains("eyJsb2dpbiI6ImRlbW8iLCJwd2QiOiJkZW1vIn0="));
    }

    // An empty key must not blank the whole log.
    void emptyLoginKeyLeavesTheRestReadable()
    {
        const HeaderList headers{{"Authorization", "Basic "}, {"Login", ""}};
        const RequestLogger logger(headers);
        logger.logRequest("GET", QUrl("http://127.0.0.1/kestrun/pos/splashdata"), headers, {});
        QCOMPARE(captured.size(), 1);
        QVERIFY(captured[0].contains("GET http://127.0.0.1/kestrun/pos/splashdata"));
        QVERIFY(captured[0].contains("Login: <masked>"));
    }
};

QTEST_GUILESS_MAIN(TestRequestLogger)
#include "test_request_logger.moc"
