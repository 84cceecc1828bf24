/*
 * Runs the same sign-in and customer request twice against a demo server started by the test, once
 * for each row of log rules, and searches the text that the "pos.api" category left behind. A
 * message handler installed at the end of the set-up appends those messages to the file-wide
 * apiLog, which each row empties before its first request. The settings must name the server's
 * address before a client is made, so the server listens first.
 */
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "api_outcome.h"
#include "demo_server.h"
#include "networking/custom_dio.h"
#include "storage/SharedPref/my_shared_pref.h"
#include "utils/app_settings.h"

namespace {

const QByteArray kCredential = "dGOhdT6wklGxTK05uLKtOKQv";

// Global because a Qt message handler is a plain function pointer and can carry no state of its
// own.
QStringList apiLog;

// While this is installed, messages of other categories are dropped instead of printed. A null
// category gives an empty QByteArray, which simply does not match.
void captureApiLog(QtMsgType, const QMessageLogContext& context, const QString& message)
{
    if (QByteArray(context.category) == "pos.api")
        apiLog << message;
}

} // namespace

// What a sign-in and a customer download leave in the log, against the demo back office: by default
// the outcome of each exchange and no personal data; with the debug rule the bodies, secrets masked.
class TestRequestLog : public QObject {
    Q_OBJECT

    QTemporaryDir m_dataDir;
    // Declared after m_dataDir, so the server is destroyed before the directory is removed.
    std::unique_ptr<demo::DemoServer> m_server;
    QtMessageHandler m_previous = nullptr;
    QByteArray m_loginKey;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dataDir.isValid());
        demo::DemoOptions options;
        options.apiCredential = kCredential;
        m_server = std::make_unique<demo::DemoServer>(options);
        QVERIFY2(m_server->listen(0), qPrintable(m_server->errorString()));
        AppSettings settings;
        settings.serverUrl = m_server->baseUrl();
        settings.apiCredential = QString::fromLatin1(kCredential);
        settings.dataDir = m_dataDir.path();
        AppSettings::setCurrent(settings);
        // Kept as a member because the test later searches the log for exactly this encoded text.
        m_loginKey = QByteArray(R"({"login":"demo","pwd":"demo"})").toBase64();
        MySharedPref().setLoginKey(QString::fromLatin1(m_loginKey));
        m_previous = qInstallMessageHandler(captureApiLog);
    }

    void cleanupTestCase()
    {
        // The handler and the filter rules belong to the whole process, so both are put back here.
        qInstallMessageHandler(m_previous);
        QLoggingCategory::setFilterRules(QString());
        MySharedPref preferences;
        preferences.logout();
        QCoro::waitFor(preferences.settle());
    }

    void signInAndCustomers_data()
    {
        QTest::addColumn<QString>("rules");
        // Doubles as the expected result of the searches for personal data below.
        QTest::addColumn<bool>("bodies");
        QTest::newRow("default level") << QString() << false;
        QTest::newRow("debug rule") << "pos.api.debug=true" << true;
    }

    void signInAndCustomers()
    {
        QFETCH(QString, rules);
        QFETCH(bool, bodies);
        QLoggingCategory::setFilterRules(rules);
        apiLog.clear();

        const APIClient client = QCoro::waitFor(CustomDio::getClient());
        auto signIn = outcomeOf(client.loginPage());
        QVERIFY(signIn.value && signIn.value->success.value_or(false));
        auto page = outcomeOf(client.getCustomers(1, 0, 20));
        QVERIFY(page.value && page.value->customers && !page.value->customers->empty());
        const Customer& someone = page.value->customers->front();
        // All three fields are dereferenced below, so a customer lacking one would make the
        // searches meaningless.
        QVERIFY(someone.name && someone.phone && someone.email);

        const QString log = apiLog.join('\n');
        // Must hold in both rows; a line such as "GET /a/customers?b 200 12 ms" matches.
        QVERIFY2(log.contains(QRegularExpression("GET /\\S*customers\\S* 200 \\d+ ms")), qPrintable(log));
        // One comparison serves both rows: the name must be absent when bodies is false and
        // present when it is true.
        QCOMPARE(log.contains(QString::fromStdString(*someone.name)), bodies);
        QCOMPARE(log.contains(QString::fromStdString(*someone.phone)), bodies);
        QCOMPARE(log.contains(QString::fromStdString(*someone.email)), bodies);
        // The two secrets must stay out at either level, even when the bodies are logged.
        QVERIFY(!log.contains(QString::fromLatin1(kCredential)));
        QVERIFY(!log.contains(QString::fromLatin1(m_loginKey)));
        if (bodies)
            QVERIFY(log.contains("Login: <masked>"));
    }
};

QTEST_GUILESS_MAIN(TestRequestLog)
#include "test_request_log.moc"
