/*
 * Checks what APIClient puts on the wire and how it reports replies and failures, using a demo
 * server that runs inside the test process. Setup installs the log capture, server, settings and
 * login key once, and init resets timeouts, recorded requests and faults before each test or data
 * row. A test obtains a client from freshClient, runs an operation through resultOf or outcomeOf,
 * then inspects the outcome and the server's recorded request. The stored login key and the
 * captured log are shared across tests, so a test that changes the key puts it back and the log
 * check has to come last.
 */
#include <QTemporaryDir>
#include <QTest>

#include <functional>

#include "api_outcome.h"
#include "demo_server.h"
#include "networking/custom_dio.h"
#include "networking/http_timeouts.h"
#include "storage/SharedPref/my_shared_pref.h"
#include "utils/app_settings.h"

using namespace std::chrono_literals;

namespace {

// Given to both the server and the client settings so that the two agree, and searched for in the
// log at the end.
const QByteArray kCredential = "dGZrvL1nfqOcDA22qLHdOMUk";

// Builds the Login header's value: a JSON object with the fields "login" and "pwd", dumped to text
// and encoded as Base64. The same arguments give the same key, so a test can rebuild one for
// comparison.
QByteArray loginKeyOf(const char* login, const char* password)
{
    const json::Json fields{{"login", login}, {"pwd", password}};
    return QByteArray::fromStdString(fields.dump()).toBase64();
}

const QByteArray kLoginKey = loginKeyOf("demo", "demo");

QStringList capturedLog;
// Stays null until initTestCase installs captureLog, which therefore checks it before forwarding.
QtMessageHandler previousHandler = nullptr;

// Keeps every message of the run; warnings still reach the test output.
void captureLog(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // The category goes in front, giving entries such as "pos.api: *** Request ***", the form the
    // last test looks for. A message can arrive with a null category, hence the fallback.
    capturedLog << QString::fromLatin1(context.category ? context.category : "default") + ": " + message;
    if (type != QtDebugMsg && type != QtInfoMsg && previousHandler)
        previousHandler(type, context, message);
}

// What the test needs of any operation's outcome, whatever its record.
struct OpResult {
    // True when a reply was read into a record, even one in which the server refused the request.
    bool replied = false;
    // The reply's own flag; empty when there was no reply or the reply carried no flag. The tests
    // use value_or(false), so a missing flag does not count as success.
    std::optional<bool> success;
    std::optional<ApiError> error;
    // Kept apart from the typed error so that a failure of an unexpected sort can be shown by its
    // text.
    QString otherFailure;
};

// Each operation yields its own record type; reducing them to one plain result lets a single table
// hold them all. The task is moved because a coroutine task has one owner. Anything else in the
// record, such as its message, is dropped.
template <class R> OpResult resultOf(QCoro::Task<R> task)
{
    auto outcome = outcomeOf(std::move(task));
    return {outcome.value.has_value(), outcome.value ? outcome.value->success : std::nullopt, outcome.error,
            outcome.otherFailure};
}

using Operation = std::function<OpResult(const APIClient&)>;

// Runs the event loop until the asynchronous client is ready. Tests ask for a new one after each
// change of the login key, so the next request is made with the key stored at that moment.
APIClient freshClient()
{
    return QCoro::waitFor(CustomDio::getClient());
}

} // namespace

// Qt Test stores column values in QVariant, so the types need this declaration before addColumn
// and QFETCH can use them. It has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Operation)
Q_DECLARE_METATYPE(ApiError::Kind)

// Every operation against the demo back office over loopback HTTP, checked on the server side
// against the raw request it received.
class TestApiClient : public QObject {
    Q_OBJECT

    QTemporaryDir m_dataDir;
    std::unique_ptr<demo::DemoServer> m_server;

    // Gives a null value when nothing was recorded. As init clears the recorder, the last entry
    // belongs to the running test or row.
    demo::Json lastRequest() const
    {
        const demo::Json all = m_server->state().recorder.requestsJson()["requests"];
        return all.empty() ? demo::Json() : all.back();
    }

    // The recorder stores each header as a [name, value] array. A list rather than a map keeps the
    // arrival order and any repeated header, both of which the comparisons depend on.
    static QList<QPair<QByteArray, QByteArray>> headersOf(const demo::Json& request)
    {
        QList<QPair<QByteArray, QByteArray>> headers;
        for (const auto& header : request["headers"])
            headers.append({QByteArray::fromStdString(header[0].get<std::string>()),
                            QByteArray::fromStdString(header[1].get<std::string>())});
        return headers;
    }

    // The headers this client sets, in the order they arrived; the network stack adds its own
    // (Host, Connection, ...) around them.
    static QList<QPair<QByteArray, QByteArray>> clientHeadersOf(const demo::Json& request)
    {
        QList<QPair<QByteArray, QByteArray>> ours;
        for (const auto& header : headersOf(request)) {
            for (const char* name : {"Authorization", "Accept", "content-type", "Login"}) {
                // HTTP header names ignore case, so the match does too, but the pair is kept as it
                // was received. A comparison therefore also checks the spelling, and a header sent
                // twice appears twice and fails it.
                if (header.first.compare(name, Qt::CaseInsensitive) == 0)
                    ours.append(header);
            }
        }
        return ours;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dataDir.isValid());
        // Debug output of this category is switched on, and the handler installed, before the
        // first request, so that the final test has a log of the whole run to search.
        QLoggingCategory::setFilterRules("pos.api.debug=true");
        previousHandler = qInstallMessageHandler(captureLog);

        demo::DemoOptions options;
        options.apiCredential = kCredential;
        m_server = std::make_unique<demo::DemoServer>(options);
        // Port 0 lets the system pick a free one, so parallel runs do not collide. The base URL is
        // therefore read only after listening has succeeded.
        QVERIFY2(m_server->listen(0), qPrintable(m_server->errorString()));

        AppSettings settings;
        settings.serverUrl = m_server->baseUrl();
        settings.apiCredential = QString::fromLatin1(kCredential);
        settings.dataDir = m_dataDir.path();
        // Made current before the preferences are touched, so the login key is stored with the
        // temporary folder already configured.
        AppSettings::setCurrent(settings);
        MySharedPref().setLoginKey(QString::fromLatin1(kLoginKey));
    }

    void cleanupTestCase()
    {
        MySharedPref preferences;
        preferences.logout();
        // Waits for the preferences to settle while the temporary folder still exists; it is
        // removed with the test object.
        QCoro::waitFor(preferences.settle());
        qInstallMessageHandler(previousHandler);
    }

    // Resetting here rather than at the end of a test matters because a failed QVERIFY returns at
    // once and would leave shortened timeouts or a persistent fault for the next one.
    void init()
    {
        setHttpTimeouts({});
        m_server->state().recorder.clear();
        m_server->state().faults.clear();
    }

    // Each row pairs a call with the exact request the server must see. Targets are written out in
    // full, so a changed path, parameter name or parameter order fails the row.
    void operations_data()
    {
        QTest::addColumn<Operation>("operation");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QByteArray>("target");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");

        const QByteArray text = "text/plain";
        // The name has letters outside ASCII, so the row also shows that the body arrives byte for
        // byte, without a change of encoding.
        const std::string customer = R"({"name":"Zoë Ödegaard","email":"zoe@example.com","phone":"+1 555"})";
        const std::string order =
            R"({"config_id":3,"orders":[{"name":"Order 00003-001-0001","amount_total":12.5}]})";
        // Amounts such as 25.0 must arrive with their decimal as written; parsing and writing the
        // body again on the way could alter the text.
        const std::string opening = R"({"openingcash":25.0,"notes":"float","coins":false})";
        const std::string closing = R"({"amount":25.0,"notes":"counted"})";
        const auto bytes = [](const std::string& body) { return QByteArray::fromStdString(body); };

        QTest::newRow("splashData") << Operation([](const APIClient& c) { return resultOf(c.splashData()); })
                                    << QByteArray("GET") << QByteArray("/kestrun/pos/splashdata") << text
                                    << QByteArray();
        // The one row with a form content type. Its body is empty: the login travels in the Login
        // header, which operations checks for all rows.
        QTest::newRow("loginPage") << Operation([](const APIClient& c) { return resultOf(c.loginPage()); })
                                   << QByteArray("POST") << QByteArray("/kestrun/pos/login")
                                   << QByteArray("application/x-www-form-urlencoded") << QByteArray();
        QTest::newRow("shopData") << Operation([](const APIClient& c) { return resultOf(c.shopData()); })
                                  << QByteArray("GET") << QByteArray("/kestrun/pos/dashboard") << text
                                  << QByteArray();
        QTest::newRow("shopSession") << Operation([](const APIClient& c) {
            return resultOf(c.shopSession(3));
        }) << QByteArray("GET") << QByteArray("/kestrun/pos/session?config_id=3")
                                     << text << QByteArray();
        QTest::newRow("payments") << Operation([](const APIClient& c) { return resultOf(c.payments(3)); })
                                  << QByteArray("GET")
                                  << QByteArray("/kestrun/pos/payment/method?config_id=3") << text
                                  << QByteArray();
        QTest::newRow("getPriceListData")
            << Operation([](const APIClient& c) { return resultOf(c.getPriceListData(3)); })
            << QByteArray("GET") << QByteArray("/kestrun/pos/pricelists?config_id=3") << text << QByteArray();
        // Here the argument becomes part of the path, where the rows above send it as config_id in
        // the query.
        QTest::newRow("getCashOpen") << Operation([](const APIClient& c) {
            return resultOf(c.getCashOpen(1));
        }) << QByteArray("GET") << QByteArray("/kestrun/pos/1/cashOpen")
                                     << text << QByteArray();
        QTest::newRow("getCategories")
            << Operation([](const APIClient& c) { return resultOf(c.getCategories(3, 0, 20)); })
            << QByteArray("GET") << QByteArray("/kestrun/pos/categories?config_id=3&offset=0&limit=20")
            << text << QByteArray();
        // The second argument is an offset in records, not a page number: with 20 to a page, the
        // pages start at 0, 20 and 40.
        QTest::newRow("getProducts, third page")
            << Operation([](const APIClient& c) { return resultOf(c.getProducts(3, 40, 20)); })
            << QByteArray("GET") << QByteArray("/kestrun/pos/products?config_id=3&offset=40&limit=20") << text
            << QByteArray();
        QTest::newRow("getUOM") << Operation([](const APIClient& c) { return resultOf(c.getUOM(3)); })
                                << QByteArray("GET") << QByteArray("/kestrun/pos/product/uom?config_id=3")
                                << text << QByteArray();
        QTest::newRow("getCustomers")
            << Operation([](const APIClient& c) { return resultOf(c.getCustomers(3, 20, 20)); })
            << QByteArray("GET") << QByteArray("/kestrun/pos/customers?config_id=3&offset=20&limit=20")
            << text << QByteArray();
        // The body is captured by value because the call runs in operations, after this function
        // and its local strings are gone.
        QTest::newRow("createCustomer")
            << Operation([customer](const APIClient& c) { return resultOf(c.createCustomer(customer)); })
            << QByteArray("POST") << QByteArray("/kestrun/pos/customer/create") << text << bytes(customer);
        QTest::newRow("editCustomer")
            << Operation([customer](const APIClient& c) { return resultOf(c.editCustomer(15, customer)); })
            << QByteArray("PUT") << QByteArray("/kestrun/pos/customer/update/15") << text << bytes(customer);
        QTest::newRow("orderSync") << Operation([order](const APIClient& c) {
            return resultOf(c.orderSync(order));
        }) << QByteArray("POST") << QByteArray("/kestrun/pos/sync/orders")
                                   << text << bytes(order);
        QTest::newRow("setCashOpen") << Operation([opening](const APIClient& c) {
            return resultOf(c.setCashOpen(1, opening));
        }) << QByteArray("POST") << QByteArray("/kestrun/pos/1/cashOpen")
                                     << text << bytes(opening);
        QTest::newRow("getCashClose")
            << Operation([](const APIClient& c) { return resultOf(c.getCashClose(3)); }) << QByteArray("GET")
            << QByteArray("/kestrun/pos/3/cashClose") << text << QByteArray();
        QTest::newRow("setCashClose")
            << Operation([closing](const APIClient& c) { return resultOf(c.setCashClose(3, closing)); })
            << QByteArray("POST") << QByteArray("/kestrun/pos/3/cashClose") << text << bytes(closing);
    }

    void operations()
    {
        QFETCH(Operation, operation);
        QFETCH(QByteArray, method);
        QFETCH(QByteArray, target);
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);

        const OpResult result = operation(freshClient());
        // The message comes from the typed error if there is one, otherwise from the text of the
        // other failure.
        QVERIFY2(result.replied, result.error ? result.error->what() : qPrintable(result.otherFailure));
        QVERIFY2(result.success.value_or(false), "the demo back office refused a well-formed request");

        const demo::Json request = lastRequest();
        QCOMPARE(QByteArray::fromStdString(request["method"].get<std::string>()), method);
        QCOMPARE(QByteArray::fromStdString(request["target"].get<std::string>()), target);
        QCOMPARE(QByteArray::fromStdString(request["body"].get<std::string>()), body);

        // Order counts, as the lists are compared element by element. The credential follows
        // "Basic " exactly as configured, with no further encoding, and text/plain is expected
        // even on GET requests without a body.
        const QList<QPair<QByteArray, QByteArray>> expected{{"Authorization", "Basic " + kCredential},
                                                            {"Accept", "application/json"},
                                                            {"content-type", contentType},
                                                            {"Login", kLoginKey}};
        QCOMPARE(clientHeadersOf(request), expected);
    }

    // Goes through an empty, a wrong and the right key, with a fresh client each time, to show
    // that the header follows the preferences rather than a value fixed at start.
    void loginHeaderFollowsTheStoredKey()
    {
        MySharedPref().setLoginKey(QString());
        const OpResult splash = resultOf(freshClient().splashData());
        QVERIFY(splash.replied);
        QVERIFY(splash.success.value_or(false));
        const auto before = clientHeadersOf(lastRequest());
        // Checked before the index below is used. Without a key the header is still sent, with an
        // empty value, and the splash request succeeds all the same.
        QCOMPARE(before.size(), 4);
        QCOMPARE(before[3], (QPair<QByteArray, QByteArray>("Login", "")));

        const QByteArray wrongKey = loginKeyOf("demo", "not the password");
        MySharedPref().setLoginKey(QString::fromLatin1(wrongKey));
        const OpResult refused = resultOf(freshClient().loginPage());
        // value(3) gives an empty pair when fewer than four headers arrived, so a missing header
        // fails the comparison instead of stopping the program.
        QCOMPARE(clientHeadersOf(lastRequest()).value(3).second, wrongKey);
        QVERIFY(!refused.success.value_or(false));

        // Besides testing the accepted login, this restores the key set in initTestCase for the
        // tests that follow.
        MySharedPref().setLoginKey(QString::fromLatin1(kLoginKey));
        const OpResult accepted = resultOf(freshClient().loginPage());
        QCOMPARE(clientHeadersOf(lastRequest()).value(3).second, kLoginKey);
        QVERIFY(accepted.success.value_or(false));
    }

    // A refusal is a reply like any other: the caller reads "success" and "message".
    void refusalIsReadNotFailed()
    {
        // Setting a fault returns text that is empty on success; checking it keeps a rejected
        // fault from passing unnoticed.
        QVERIFY(m_server->state().faults.set({{"operation", "orderSync"}, {"mode", "refused"}}).empty());
        // Uses outcomeOf directly because the message is needed, and OpResult does not carry it.
        auto outcome = outcomeOf(freshClient().orderSync(R"({"config_id":3,"orders":[]})"));
        QVERIFY(outcome.value);
        // Compared with an explicit false, so a reply that lacks the flag would fail here.
        QCOMPARE(outcome.value->success, std::optional<bool>(false));
        QVERIFY(!outcome.value->message.value_or("").empty());
    }

    void failuresReachTheCaller_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("delayMs");
        QTest::addColumn<ApiError::Kind>("kind");
        // The status decides: a body that claims success must not turn a 500 into a reply.
        QTest::newRow("status 500 claiming success") << "status500" << 0 << ApiError::Kind::HttpStatus;
        QTest::newRow("HTML page with status 200") << "html" << 0 << ApiError::Kind::NotJson;
        QTest::newRow("dropped connection") << "drop" << 0 << ApiError::Kind::NoConnection;
        // The delay of 10000 ms exceeds both limits of 1 s and 5 s that the test sets, so the
        // client gives up before the answer comes.
        QTest::newRow("slow server") << "slow" << 10000 << ApiError::Kind::TimedOut;
    }

    void failuresReachTheCaller()
    {
        QFETCH(QString, mode);
        QFETCH(int, delayMs);
        QFETCH(ApiError::Kind, kind);
        // Shortened so that the slow row ends after seconds; the default limits return before the
        // follow-up request.
        setHttpTimeouts({1s, 5s});
        // Persistent: the network stack itself re-sends once or twice when a reused connection closes
        // before any reply, and each attempt must meet the fault.
        QVERIFY(m_server->state()
                    .faults
                    .set({{"operation", "shopData"},
                          {"mode", mode.toStdString()},
                          {"delay_ms", delayMs},
                          {"persistent", true}})
                    .empty());

        const OpResult failed = resultOf(freshClient().shopData());
        // Checked first so that a failure of the wrong sort is reported with its own text, not
        // just as a missing ApiError.
        QVERIFY2(failed.otherFailure.isEmpty(), qPrintable(failed.otherFailure));
        QVERIFY(!failed.replied);
        QVERIFY(failed.error);
        QCOMPARE(failed.error->kind(), kind);
        // The error names the operation that failed, so a caller handling several can tell which
        // one it was.
        QCOMPARE(failed.error->operation(), QString("shopData"));

        // Once the fault is gone the next operation goes through normally.
        m_server->state().faults.clear();
        setHttpTimeouts({});
        // The same operation is repeated, so success here shows that the failure left nothing
        // behind that blocks later requests.
        const OpResult next = resultOf(freshClient().shopData());
        QVERIFY2(next.replied, next.error ? next.error->what() : "");
    }

    // Runs last: everything above was logged, and none of it may show either secret.
    void logOfTheRunHoldsNoSecrets()
    {
        const QString log = capturedLog.join('\n');
        // These two checks come first because an empty log would satisfy the ones below. They
        // prove that requests were logged and that the Authorization header was masked, not left
        // out.
        QVERIFY(log.contains("pos.api: *** Request ***"));
        QVERIFY(log.contains("Authorization: <masked>"));
        QVERIFY(!log.contains(QString::fromLatin1(kCredential)));
        QVERIFY(!log.contains(QString::fromLatin1(kLoginKey)));
        // The refused key counts too, since it also encodes a typed password. Rebuilding it from
        // the same arguments gives the text that was sent.
        QVERIFY(!log.contains(QString::fromLatin1(loginKeyOf("demo", "not the password"))));
    }
};

// Supplies main with a QCoreApplication, which gives the network code its event loop without
// needing a display. Qt Test runs the slots in declaration order, which keeps the log check last.
QTEST_GUILESS_MAIN(TestApiClient)
#include "test_api_client.moc"
