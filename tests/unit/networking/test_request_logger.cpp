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
        const QUrl url("http://user:pw@127.0.0.1:8069/kestrun/pos/login");
        logger.logRequest("POST", url, headers, "{\"note\":\"" + loginKey + "\"}");
        logger.logReply(200, url, {{"Server", "demo"}, {"login", loginKey}},
                        "{\"echo\":\"" + credential + "\"}");
        logger.logError("POST", url, "failed with " + QString::fromLatin1(credential));

        const QString log = captured.join('\n');
        QCOMPARE(captured.size(), 3);
        QVERIFY(!log.contains(credential));
        QVERIFY(!log.contains(loginKey));
        QVERIFY(!log.contains("pw@"));
        QVERIFY(log.contains("Authorization: <masked>"));
        QVERIFY(log.contains("Login: <masked>"));
        QVERIFY(log.contains("login: <masked>"));
        QVERIFY(log.contains("Accept: application/json"));
        QVERIFY(log.contains("POST http://127.0.0.1:8069/kestrun/pos/login"));
        QVERIFY(log.contains("Server: demo"));
        QVERIFY(log.contains("{\"echo\":\"<masked>\"}"));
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
