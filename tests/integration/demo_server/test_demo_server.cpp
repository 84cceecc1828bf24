/*
 * Checks the demo back office over real HTTP: reply shapes, credentials, paging, injected faults,
 * recorded uploads, and its behaviour on unfinished, oversized and concurrent requests. Most tests
 * share m_client and its server, so those that count or change recorded data first post "reset" or
 * "clear" to the control interface. Tests that need other limits or catalogue sizes start a server
 * of their own. Server and sockets live on one thread, so waiting for an answer has to run the
 * event loop; a blocking read would keep the server from producing it.
 */
#include "demo_test_client.h"

#include <QImage>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTest>

#include <algorithm>
#include <memory>

using demo::Json;

// A slot ending in _data supplies rows to the slot of the same name without the ending. Each row
// runs as a test of its own against the same m_client, so a row must not count on what another
// left behind.
class TestDemoServer : public QObject {
    Q_OBJECT

private slots:
    void operationsReplyInTheirRecordShape_data();
    void operationsReplyInTheirRecordShape();
    void credentialsAreChecked_data();
    void credentialsAreChecked();
    void categoriesPageTwentyAtATime();
    void largeCatalogueIsPagedOnDemand();
    void faultsMisbehaveAsTold_data();
    void faultsMisbehaveAsTold();
    void faultsAreOneShotUnlessPersistent();
    void requestLogKeepsTheRawRequest();
    void uploadsAreRecordedAndFeedTheClosing();
    void badBodiesAreRefusedWithAMessage_data();
    void badBodiesAreRefusedWithAMessage();
    void keepAliveServesRequestsInOrder();
    void controlInterfaceNeedsTheCredential_data();
    void controlInterfaceNeedsTheCredential();
    void halfSentRequestsDoNotHoldOthers();
    void halfSentRequestsAreClosedInTime();
    void hostileBodiesAreRefused_data();
    void hostileBodiesAreRefused();
    void recordingIsBounded();
    void concurrentLargeBodiesStayUnderTheCap();
    void productsHavePicturesOfTheirOwn();

private:
    // Built with the default 120 products and 120 customers; the customer created in
    // uploadsAreRecordedAndFeedTheClosing() gets id 121 for that reason.
    DemoTestClient m_client;
};

namespace {

// An order for shop 3, paid with 20.0 and given 2.5 back, so it adds 17.5 to the cash that shop
// expects at closing. The line breaks inside the raw string are part of the body and count as
// plain JSON whitespace.
const QByteArray kOrderBody =
    R"({"config_id":"3","session_id":301,"orders":[{"payment_method_id":[{"amount":20.0,"payment_id":1}],
"payment_ids":[{"amount":20.0,"payment_id":1}],"lines":[],"id":"0001-001-0001","name":"DEMO/0001","amount_paid":20.0,
"amount_total":"17.5","partner_id":4,"to_invoice":false,"amount_return":2.5,"creation_date":"2024-05-01 10:00:00",
"user_id":2,"employee_id":null,"username":"2","pricelistId":0}]})";

// The name contains escaped quotes, so one body serves two checks: the request log must keep the
// escapes as sent, and the customer list must return the decoded name.
const QByteArray kCustomerBody =
    R"({"zip":"Mill Lane 4","city":"2000","barcode":"","vat":"","phone":"+32 3 123","street":"Antwerp","country_id":21,"name":"Lea \"Q\" Maes","email":"lea@example.com"})";

// dump() keeps the kind of number visible: 130.0 and 130 give different texts, although nlohmann's
// == treats them as equal. QCOMPARE_JSON is therefore stricter than comparing the values.
QString text(const Json& value)
{
    return QString::fromStdString(value.dump());
}

} // namespace

// nlohmann values print and compare as their JSON text.
#define QCOMPARE_JSON(actual, expected) QCOMPARE(text(actual), text(expected))

void TestDemoServer::operationsReplyInTheirRecordShape_data()
{
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QByteArray>("body");
    // Members expected besides success, message and responseCode, which the test checks for each
    // row. An empty list means only those three are checked.
    QTest::addColumn<QStringList>("keys");

    QTest::newRow("splashData") << QByteArray("GET") << "/kestrun/pos/splashdata" << QByteArray()
                                << QStringList{"countries", "userst", "order_prefix", "syc_order_limit"};
    QTest::newRow("loginPage") << QByteArray("POST") << "/kestrun/pos/login" << QByteArray() << QStringList{};
    QTest::newRow("shopData") << QByteArray("GET") << "/kestrun/pos/dashboard" << QByteArray()
                              << QStringList{"user_id",     "agent_id",   "agentProfileImage", "agent_name",
                                             "agent_email", "agent_lang", "agent_timezone",    "pos_config"};
    QTest::newRow("shopSession") << QByteArray("GET") << "/kestrun/pos/session?config_id=1" << QByteArray()
                                 << QStringList{"session_id", "login_number", "config", "users"};
    QTest::newRow("payments") << QByteArray("GET") << "/kestrun/pos/payment/method?config_id=1"
                              << QByteArray() << QStringList{"payments"};
    QTest::newRow("getPriceListData") << QByteArray("GET") << "/kestrun/pos/pricelists?config_id=1"
                                      << QByteArray() << QStringList{"pricelists"};
    QTest::newRow("getCashOpen") << QByteArray("GET") << "/kestrun/pos/1/cashOpen" << QByteArray()
                                 << QStringList{"openingCash", "notes", "available_coins"};
    QTest::newRow("getCategories") << QByteArray("GET")
                                   << "/kestrun/pos/categories?config_id=1&offset=0&limit=20" << QByteArray()
                                   << QStringList{"category_count", "pos_categories"};
    QTest::newRow("getProducts") << QByteArray("GET") << "/kestrun/pos/products?config_id=1&offset=0&limit=20"
                                 << QByteArray() << QStringList{"products", "product_count"};
    QTest::newRow("getUOM") << QByteArray("GET") << "/kestrun/pos/product/uom?config_id=1" << QByteArray()
                            << QStringList{"uom"};
    QTest::newRow("getCustomers") << QByteArray("GET")
                                  << "/kestrun/pos/customers?config_id=1&offset=0&limit=20" << QByteArray()
                                  << QStringList{"customers", "customer_count"};
    QTest::newRow("createCustomer") << QByteArray("POST") << "/kestrun/pos/customer/create" << kCustomerBody
                                    << QStringList{"partner_id"};
    QTest::newRow("editCustomer") << QByteArray("PUT") << "/kestrun/pos/customer/update/15" << kCustomerBody
                                  << QStringList{"partner_id"};
    QTest::newRow("orderSync") << QByteArray("POST") << "/kestrun/pos/sync/orders" << kOrderBody
                               << QStringList{};
    QTest::newRow("setCashOpen") << QByteArray("POST") << "/kestrun/pos/2/cashOpen"
                                 << QByteArray(R"({"coins":false,"openingcash":0.0,"notes":""})")
                                 << QStringList{};
    QTest::newRow("getCashClose") << QByteArray("GET") << "/kestrun/pos/3/cashClose" << QByteArray()
                                  << QStringList{
                                         "payment_input",         "orders_details", "payments_amount",
                                         "pay_later_amount",      "opening_notes",  "default_cash_details",
                                         "other_payment_methods", "is_manager",     "amount_authorized_diff"};
    QTest::newRow("setCashClose") << QByteArray("POST") << "/kestrun/pos/3/cashClose"
                                  << QByteArray(R"({"coins":{"10":3},"amount":150.0})") << QStringList{};
}

void TestDemoServer::operationsReplyInTheirRecordShape()
{
    QFETCH(QByteArray, method);
    QFETCH(QString, target);
    QFETCH(QByteArray, body);
    QFETCH(QStringList, keys);
    // Some rows create customers or take cash statements, so each one starts from the initial
    // state.
    m_client.control("POST", "reset");

    const auto reply = m_client.call(method, target, body);
    QCOMPARE(reply.error, QNetworkReply::NoError);
    QCOMPARE(reply.status, 200);
    const Json json = reply.json();
    // This check has to come first: Reply::json() returns a discarded value for a body that is not
    // JSON, and value() would throw on it.
    QVERIFY2(json.is_object(), reply.body.constData());
    // The null default turns a missing "success" into a readable mismatch, null against true,
    // instead of an exception.
    QCOMPARE_JSON(json.value("success", Json()), Json(true));
    QVERIFY(json["message"].is_string());
    QVERIFY(json["responseCode"].is_number_integer());
    for (const QString& key : keys)
        QVERIFY2(json.contains(key.toStdString()), qPrintable(key));
}

void TestDemoServer::credentialsAreChecked_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QByteArray>("authorization");
    QTest::addColumn<QByteArray>("loginKey");
    QTest::addColumn<bool>("accepted");

    const QByteArray rightAuth = QByteArray("Basic ") + DemoTestClient::kCredential;
    const QByteArray rightKey = DemoTestClient::loginKey("demo", "demo");
    QTest::newRow("right credentials") << "/kestrun/pos/login" << rightAuth << rightKey << true;
    // Splash data is accepted with an empty login key, while the dashboard in the last row is
    // refused without one. The API credential is needed for both.
    QTest::newRow("splash before login") << "/kestrun/pos/splashdata" << rightAuth << QByteArray() << true;
    QTest::newRow("wrong API credential")
        << "/kestrun/pos/login" << QByteArray("Basic d3Jvbmc=") << rightKey << false;
    QTest::newRow("credential without Basic")
        << "/kestrun/pos/splashdata" << QByteArray(DemoTestClient::kCredential) << rightKey << false;
    // Differs from the right password only in the capital D, so the comparison must be
    // case-sensitive.
    QTest::newRow("wrong password") << "/kestrun/pos/login" << rightAuth
                                    << DemoTestClient::loginKey("demo", "Demo") << false;
    QTest::newRow("unknown login") << "/kestrun/pos/login" << rightAuth
                                   << DemoTestClient::loginKey("ghost", "demo") << false;
    QTest::newRow("login key not Base64 JSON")
        << "/kestrun/pos/login" << rightAuth << QByteArray("demo:demo") << false;
    QTest::newRow("no login key after login")
        << "/kestrun/pos/dashboard" << rightAuth << QByteArray() << false;
}

void TestDemoServer::credentialsAreChecked()
{
    QFETCH(QString, target);
    QFETCH(QByteArray, authorization);
    QFETCH(QByteArray, loginKey);
    QFETCH(bool, accepted);

    // The login path is the only target here that is posted to, so the method can be derived from
    // the target instead of needing a column.
    const QByteArray method = target.endsWith("login") ? "POST" : "GET";
    const auto reply = m_client.send(method, target, {},
                                     {{"Authorization", authorization},
                                      {"content-type", "application/x-www-form-urlencoded"},
                                      {"Login", loginKey}});
    // A refusal is an ordinary reply the till can read: "success" false with a message to show.
    QCOMPARE(reply.status, 200);
    const Json json = reply.json();
    QCOMPARE_JSON(json.value("success", Json()), Json(accepted));
    if (!accepted) {
        QVERIFY(!json.value("message", std::string()).empty());
        // A refusal must not carry shop data along with its message.
        QVERIFY(!json.contains("pos_config"));
    }
}

void TestDemoServer::categoriesPageTwentyAtATime()
{
    QList<int> sizes;
    // With 45 categories, offsets 0, 20, 40 and 60 give pages of 20, 20, 5 and 0. The total stays
    // 45 on each page, the empty one past the end included.
    for (int offset = 0; offset <= 60; offset += 20) {
        const Json json =
            m_client
                .call("GET", QString("/kestrun/pos/categories?config_id=2&offset=%1&limit=20").arg(offset))
                .json();
        QCOMPARE_JSON(json["category_count"], Json(45));
        sizes << static_cast<int>(json["pos_categories"].size());
    }
    QCOMPARE(sizes, (QList<int>{20, 20, 5, 0}));
}

void TestDemoServer::largeCatalogueIsPagedOnDemand()
{
    // A separate client, because the shared one has only 120 products.
    DemoTestClient big(50000, 1000);
    const Json first = big.call("GET", "/kestrun/pos/products?config_id=1&offset=0&limit=20").json();
    const Json last = big.call("GET", "/kestrun/pos/products?config_id=1&offset=49980&limit=20").json();
    const Json beyond = big.call("GET", "/kestrun/pos/products?config_id=1&offset=50000&limit=20").json();
    QCOMPARE_JSON(first["product_count"], Json(50000));
    QCOMPARE(int(first["products"].size()), 20);
    QCOMPARE(int(last["products"].size()), 20);
    // Ids count from 1, so the page at offset 49980 ends with id 50000. Offset 50000 lies just
    // past the end and gives an empty list.
    QCOMPARE_JSON(last["products"].back()["id"], Json(50000));
    QCOMPARE(int(beyond["products"].size()), 0);

    // Prices are decimal text and include tax above the net price; every product is the same each time.
    const Json product = last["products"][7];
    QVERIFY(product["unit_price"].is_string());
    // Converted to numbers first, since as text "9.50" would sort above "10.20".
    QVERIFY(std::stod(product["price_tax_inclusive"].get<std::string>()) >
            std::stod(product["unit_price"].get<std::string>()));
    // Entry 7 of the page at offset 49980 is the product at offset 49987. Fetching it alone must
    // give the same record, so its content cannot depend on the page it was asked for with.
    QCOMPARE_JSON(
        big.call("GET", "/kestrun/pos/products?config_id=1&offset=49987&limit=1").json()["products"][0],
        product);

    const Json customers = big.call("GET", "/kestrun/pos/customers?config_id=1&offset=980&limit=20").json();
    QCOMPARE_JSON(customers["customer_count"], Json(1000));
    QCOMPARE(int(customers["customers"].size()), 20);
}

void TestDemoServer::faultsMisbehaveAsTold_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QNetworkReply::NetworkError>("error");
    // A status of 0 stands for a connection that ended before any HTTP status arrived.
    QTest::addColumn<int>("status");
    // Only the beginning of the expected body, compared with startsWith(). An empty value matches
    // anything, so the dropped and reset rows rest on error and status alone.
    QTest::addColumn<QByteArray>("body");

    QTest::newRow("status 500 claiming success")
        << "status500" << QNetworkReply::InternalServerError << 500 << QByteArray(R"({"success":true})");
    QTest::newRow("HTML page") << "html" << QNetworkReply::NoError << 200 << QByteArray("<!DOCTYPE html>");
    QTest::newRow("refused with message")
        << "refused" << QNetworkReply::NoError << 200 << QByteArray(R"({"message":"The back office refused)");
    QTest::newRow("refused without message") << "refused_without_message" << QNetworkReply::NoError << 200
                                             << QByteArray(R"({"success":false,"responseCode":400})");
    QTest::newRow("slow but normal") << "slow" << QNetworkReply::NoError << 200
                                     << QByteArray(R"({"message":"","success":true)");
    QTest::newRow("dropped connection")
        << "drop" << QNetworkReply::RemoteHostClosedError << 0 << QByteArray();
    QTest::newRow("reset connection") << "reset" << QNetworkReply::RemoteHostClosedError << 0 << QByteArray();
    QTest::newRow("status 500 with an HTML page")
        << "error_page" << QNetworkReply::InternalServerError << 500 << QByteArray("<!DOCTYPE html>");
    // The network layer follows the redirect by itself, so the test sees the 404 of the address it
    // leads to and not the redirect's own status.
    QTest::newRow("redirect to no operation") << "redirect" << QNetworkReply::ContentNotFoundError << 404
                                              << QByteArray(R"({"message":"No such operation: GET /moved/)");
}

void TestDemoServer::faultsMisbehaveAsTold()
{
    QFETCH(QString, mode);
    QFETCH(QNetworkReply::NetworkError, error);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    m_client.control("POST", "reset");

    // Persistent, because the network layer resends a request once when the connection just closes.
    const Json fault{
        {"operation", "getUOM"}, {"mode", mode.toStdString()}, {"delay_ms", 200}, {"persistent", true}};
    // The control reply lists the faults now set. Exactly one means none is left over from an
    // earlier row, which could otherwise answer in place of this one.
    QCOMPARE(
        int(m_client.control("POST", "faults", QByteArray::fromStdString(fault.dump()))["faults"].size()), 1);

    const auto reply = m_client.call("GET", "/kestrun/pos/product/uom?config_id=1");
    QCOMPARE(reply.error, error);
    QCOMPARE(reply.status, status);
    QVERIFY2(reply.body.startsWith(body), reply.body.constData());

    // Other operations are untouched.
    QCOMPARE_JSON(m_client.call("GET", "/kestrun/pos/payment/method?config_id=1").json()["success"],
                  Json(true));
    // A persistent fault stays until it is deleted; afterwards the same request must succeed
    // again.
    m_client.control("DELETE", "faults");
    QCOMPARE_JSON(m_client.call("GET", "/kestrun/pos/product/uom?config_id=1").json()["success"], Json(true));
}

void TestDemoServer::faultsAreOneShotUnlessPersistent()
{
    m_client.control("POST", "reset");
    m_client.control("POST", "faults", R"({"operation":"getProducts","mode":"status500"})");
    // The "*" fault matches any operation and lasts for two requests. The first products call uses
    // up its own status500 fault and leaves "*" untouched; the second products call and the
    // dashboard call use the two turns; the fourth request succeeds and the fault list is empty.
    m_client.control("POST", "faults", R"({"operation":"*","mode":"refused","times":2})");
    const QString products = "/kestrun/pos/products?config_id=1&offset=0&limit=20";

    QCOMPARE(m_client.call("GET", products).status, 500);
    QCOMPARE_JSON(m_client.call("GET", products).json()["success"], Json(false)); // now the "*" fault
    QCOMPARE_JSON(m_client.call("GET", "/kestrun/pos/dashboard").json()["success"], Json(false));
    QCOMPARE_JSON(m_client.call("GET", products).json()["success"], Json(true));
    QCOMPARE(int(m_client.control("GET", "faults")["faults"].size()), 0);

    const Json badFault =
        m_client.control("POST", "faults", R"({"operation":"getProducts","mode":"explode"})");
    // An unknown mode is answered with an "error" member.
    QVERIFY(badFault.contains("error"));
}

void TestDemoServer::requestLogKeepsTheRawRequest()
{
    m_client.control("POST", "clear");
    const QByteArray key = DemoTestClient::loginKey("demo", "demo");
    // Uses send() because call() would add the till's own headers. The order of these four and the
    // double space in "two  spaces" are what the log has to preserve.
    m_client.send(
        "GET", "/kestrun/pos/customers?config_id=1&offset=40&limit=20", {},
        {{"Login", key}, {"X-Second", "two  spaces"}, {"Authorization", "Basic abc"}, {"Accept", "*/*"}});
    m_client.call("PUT", "/kestrun/pos/customer/update/15", kCustomerBody);
    m_client.control("GET", "orders"); // the control interface is not part of the log

    const Json requests = m_client.control("GET", "requests")["requests"];
    // Two entries, although control requests were sent before, between and after them: those are
    // not logged. The first is logged even though its Authorization is not the server's
    // credential.
    QCOMPARE(int(requests.size()), 2);
    const Json& first = requests[0];
    QCOMPARE_JSON(first["method"], Json("GET"));
    QCOMPARE_JSON(first["target"], Json("/kestrun/pos/customers?config_id=1&offset=40&limit=20"));
    // The network layer adds headers of its own, so only the four set above are picked out, in the
    // order the log lists them.
    QStringList ours;
    for (const Json& header : first["headers"]) {
        const QString name = QString::fromStdString(header[0].get<std::string>());
        if (QStringList{"Login", "X-Second", "Authorization", "Accept"}.contains(name))
            ours << name + "=" + QString::fromStdString(header[1].get<std::string>());
    }
    // The login key is replaced by a mask in the log, while the Authorization value is kept as
    // sent.
    QCOMPARE(ours,
             (QStringList{"Login=(masked)", "X-Second=two  spaces", "Authorization=Basic abc", "Accept=*/*"}));

    const Json& second = requests[1];
    QCOMPARE_JSON(second["method"], Json("PUT"));
    // Compared as text and not as parsed JSON, so the escapes and the key order must survive as
    // well.
    QCOMPARE_JSON(second["body"], Json(kCustomerBody.toStdString()));
}

void TestDemoServer::uploadsAreRecordedAndFeedTheClosing()
{
    m_client.control("POST", "reset");
    // Asks the server anew at each call, so the same expression shows the figure before and after
    // the uploads.
    const auto expectedCash = [this] {
        return m_client.call("GET", "/kestrun/pos/3/cashClose").json()["default_cash_details"]["amount"];
    };
    QCOMPARE_JSON(expectedCash(), Json(130.0));

    QCOMPARE_JSON(m_client.call("POST", "/kestrun/pos/sync/orders", kOrderBody).json()["success"],
                  Json(true));
    // Sent again after a lost reply: accepted, but counted once.
    QCOMPARE_JSON(m_client.call("POST", "/kestrun/pos/sync/orders", kOrderBody).json()["success"],
                  Json(true));
    // 130 + 20 - 2.5 = 147.5. Counting the repeated upload as well would give 165.
    QCOMPARE_JSON(expectedCash(), Json(147.5)); // 20 tendered in cash, 2.5 given back

    const Json created = m_client.call("POST", "/kestrun/pos/customer/create", kCustomerBody).json();
    // The 120 built-in customers take the ids up to 120, so the new one is 121. Offset 120 skips
    // exactly the built-in ones and leaves it first on the page.
    QCOMPARE_JSON(created["partner_id"], Json(121));
    const Json page = m_client.call("GET", "/kestrun/pos/customers?config_id=1&offset=120&limit=20").json();
    QCOMPARE_JSON(page["customer_count"], Json(121));
    QCOMPARE_JSON(page["customers"][0]["name"], Json("Lea \"Q\" Maes"));
    QCOMPARE_JSON(page["customers"][0]["zip"], Json("Mill Lane 4"));

    // The opening statement is taken once per session; closing starts the next session.
    QCOMPARE_JSON(m_client.call("GET", "/kestrun/pos/1/cashOpen").json()["success"], Json(true));
    // The order of the next calls matters. The first statement is accepted, after which both
    // reading and posting the opening are refused; only the closing makes the opening available
    // again, with 20.0 as its cash.
    const QByteArray opening = R"({"coins":{"8":2},"openingcash":20.0,"notes":"Money Details: "})";
    QCOMPARE_JSON(m_client.call("POST", "/kestrun/pos/1/cashOpen", opening).json()["success"], Json(true));
    QCOMPARE_JSON(m_client.call("GET", "/kestrun/pos/1/cashOpen").json()["success"], Json(false));
    QCOMPARE_JSON(m_client.call("POST", "/kestrun/pos/1/cashOpen", opening).json()["success"], Json(false));
    QCOMPARE_JSON(m_client.call("POST", "/kestrun/pos/1/cashClose", R"({"coins":false,"amount":20.0})")
                      .json()["success"],
                  Json(true));
    QCOMPARE_JSON(m_client.call("GET", "/kestrun/pos/1/cashOpen").json()["openingCash"], Json(20.0));

    const Json orders = m_client.control("GET", "orders")["orders"];
    // Both uploads are kept, the second marked as a duplicate, so the record shows what was sent
    // while the cash figure counts it once.
    QCOMPARE(int(orders.size()), 2);
    QCOMPARE_JSON(orders[0]["body"], Json::parse(kOrderBody.toStdString()));
    QCOMPARE_JSON(orders[1]["duplicate"], Json(true));
    QCOMPARE_JSON(m_client.control("GET", "customers")["customers"][0]["operation"], Json("create"));
    const Json statements = m_client.control("GET", "cash-statements")["statements"];
    // Three statements were posted, but the refused second opening is not recorded.
    QCOMPARE(int(statements.size()), 2);
    QCOMPARE_JSON(statements[0]["kind"], Json("open"));
    QCOMPARE_JSON(statements[1]["body"]["amount"], Json(20.0));

    m_client.control("POST", "clear");
    QCOMPARE(int(m_client.control("GET", "orders")["orders"].size()), 0);
    QCOMPARE(int(m_client.control("GET", "requests")["requests"].size()), 0);
}

void TestDemoServer::badBodiesAreRefusedWithAMessage_data()
{
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QByteArray>("body");

    QTest::newRow("order not JSON") << QByteArray("POST") << "/kestrun/pos/sync/orders"
                                    << QByteArray("{oops");
    QTest::newRow("order of unknown shop") << QByteArray("POST") << "/kestrun/pos/sync/orders"
                                           << QByteArray(R"({"config_id":"99","orders":[{"name":"X"}]})");
    QTest::newRow("customer without name") << QByteArray("POST") << "/kestrun/pos/customer/create"
                                           << QByteArray(R"({"name":"","email":"a@b.c"})");
    // The name is present, so only the number in place of text can cause the refusal.
    QTest::newRow("customer phone as number")
        << QByteArray("POST") << "/kestrun/pos/customer/create" << QByteArray(R"({"name":"A","phone":12})");
    QTest::newRow("edit of unknown customer")
        << QByteArray("PUT") << "/kestrun/pos/customer/update/0" << kCustomerBody;
    QTest::newRow("opening without amount")
        << QByteArray("POST") << "/kestrun/pos/2/cashOpen" << QByteArray(R"({"coins":false,"notes":""})");
    QTest::newRow("closing with bad coins") << QByteArray("POST") << "/kestrun/pos/2/cashClose"
                                            << QByteArray(R"({"coins":{"8":"two"},"amount":1.0})");
    // From here on the mistake is in the path or the query and there is no body; the refusal must
    // look the same.
    QTest::newRow("unknown shop in path") << QByteArray("GET") << "/kestrun/pos/9/cashClose" << QByteArray();
    QTest::newRow("products without shop")
        << QByteArray("GET") << "/kestrun/pos/products?offset=0&limit=20" << QByteArray();
    QTest::newRow("negative offset") << QByteArray("GET")
                                     << "/kestrun/pos/products?config_id=1&offset=-20&limit=20"
                                     << QByteArray();
}

void TestDemoServer::badBodiesAreRefusedWithAMessage()
{
    QFETCH(QByteArray, method);
    QFETCH(QString, target);
    QFETCH(QByteArray, body);
    // Empties the recordings, so the three zero counts at the end show that this request left
    // nothing behind.
    m_client.control("POST", "reset");

    const auto reply = m_client.call(method, target, body);
    QCOMPARE(reply.status, 200);
    const Json json = reply.json();
    QCOMPARE_JSON(json["success"], Json(false));
    // The message must hold text, because it is what the till has to show.
    QVERIFY(!json["message"].get<std::string>().empty());
    QCOMPARE(int(m_client.control("GET", "orders")["orders"].size()), 0);
    QCOMPARE(int(m_client.control("GET", "customers")["customers"].size()), 0);
    QCOMPARE(int(m_client.control("GET", "cash-statements")["statements"].size()), 0);
}

void TestDemoServer::keepAliveServesRequestsInOrder()
{
    m_client.control("POST", "reset");
    // The delay falls on the first of the three requests. A server that answered as soon as each
    // was ready would send the cashOpen reply ahead of it, and the order check at the end would
    // fail.
    m_client.control("POST", "faults", R"({"operation":"getUOM","mode":"slow","delay_ms":150})");
    // The server runs on this thread: wait through the event loop, never by blocking on the socket.
    QTcpSocket socket;
    QSignalSpy connected(&socket, &QTcpSocket::connected);
    socket.connectToHost(QHostAddress::LocalHost, m_client.server().port());
    QVERIFY(connected.wait(5000));
    // Three requests in one write: a slow one first, then one with a body, then nonsense.
    const QByteArray auth = QByteArray("Authorization: Basic ") + DemoTestClient::kCredential + "\r\n";
    const QByteArray login = "Login: " + DemoTestClient::loginKey("demo", "demo") + "\r\n";
    const QByteArray opening = R"({"coins":false,"openingcash":5.0,"notes":""})";
    // A blank line ends each header block, and Content-Length marks where the opening statement
    // stops. "BROKEN" follows its last byte directly, so it is read as the start of a third
    // request only if the server consumes exactly that many bytes.
    socket.write("GET /kestrun/pos/product/uom?config_id=1 HTTP/1.1\r\nHost: x\r\n" + auth + login + "\r\n" +
                 "POST /kestrun/pos/2/cashOpen HTTP/1.1\r\nHost: x\r\n" + auth + login + "Content-Length: " +
                 QByteArray::number(opening.size()) + "\r\n\r\n" + opening + "BROKEN\r\n\r\n");

    QByteArray received;
    QSignalSpy readable(&socket, &QTcpSocket::readyRead);
    // Up to 50 rounds of 200 ms, ten seconds in all, ending early once three status lines are in.
    // The result of wait() is ignored, because readAll() collects whatever has arrived in either
    // case.
    for (int i = 0; i < 50 && received.count("HTTP/1.1 ") < 3; ++i) {
        readable.wait(200);
        received += socket.readAll();
    }
    // indexOf() gives -1 for a missing text. The chained comparison rejects that too: each
    // position must be greater than the one before, and the first greater than 0.
    const auto uom = received.indexOf("\"uom\"");
    const auto opened = received.indexOf("is open.");
    const auto refused = received.indexOf("HTTP/1.1 400");
    QVERIFY2(uom > 0 && opened > uom && refused > opened, received.constData());
}

namespace {

// What comes back on a raw connection within a few seconds, read through the event loop.
QByteArray rawExchange(quint16 port, const QByteArray& bytes)
{
    // Takes raw bytes because some requests, such as one with two Content-Length headers, cannot
    // be sent through QNetworkAccessManager.
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    // Blocking is possible here although the server shares the thread: the system completes the
    // connection for a listening port before the server accepts it. The text returned on failure
    // matches no expected answer and shows up in the test's output.
    if (!socket.waitForConnected(5000))
        return "not connected";
    socket.write(bytes);
    QByteArray received;
    QSignalSpy readable(&socket, &QTcpSocket::readyRead);
    // At most 25 rounds of 200 ms, five seconds. The loop ends with the read that brings the blank
    // line after the headers, and the result is what has arrived by then.
    for (int i = 0; i < 25 && !received.contains("\r\n\r\n"); ++i) {
        readable.wait(200);
        received += socket.readAll();
    }
    return received;
}

} // namespace

void TestDemoServer::controlInterfaceNeedsTheCredential_data()
{
    QTest::addColumn<QByteArray>("authorization");
    QTest::addColumn<int>("status");
    QTest::newRow("none") << QByteArray() << 401;
    QTest::newRow("wrong") << QByteArray("Basic d3Jvbmc=") << 401;
    QTest::newRow("the API credential") << QByteArray("Basic ") + DemoTestClient::kCredential << 200;
}

void TestDemoServer::controlInterfaceNeedsTheCredential()
{
    QFETCH(QByteArray, authorization);
    QFETCH(int, status);
    std::vector<std::pair<QByteArray, QByteArray>> headers;
    // An empty value leaves the header out altogether, so the "none" row tests a request without
    // Authorization and not one with an empty value.
    if (!authorization.isEmpty())
        headers.push_back({"Authorization", authorization});
    const auto reply = m_client.send("GET", "/__demo/requests", {}, headers);
    // The control interface refuses with a real 401, unlike the till's operations, which answer
    // 200 with "success" false.
    QCOMPARE(reply.status, status);
    // The recordings, which hold the till's credentials, reach only a holder of the credential.
    if (status != 200)
        QVERIFY(!reply.body.contains("requests"));
}

// Clients that begin a request and never finish it do not keep the next client waiting.
void TestDemoServer::halfSentRequestsDoNotHoldOthers()
{
    // The sockets are owned here and stay open until the test returns, so all 300 connections are
    // pending while the ordinary request is made.
    std::vector<std::unique_ptr<QTcpSocket>> stalled;
    for (int i = 0; i < 300; ++i) {
        stalled.push_back(std::make_unique<QTcpSocket>());
        stalled.back()->connectToHost(QHostAddress::LocalHost, m_client.server().port());
    }
    // Runs the event loop while it polls, which the sockets need in order to reach the connected
    // state.
    QTRY_VERIFY_WITH_TIMEOUT(std::all_of(stalled.begin(), stalled.end(),
                                         [](const auto& socket) {
                                             return socket->state() == QAbstractSocket::ConnectedState;
                                         }),
                             10000);
    for (const auto& socket : stalled) {
        // Announces 500 bytes of body and sends 4, so the server is left waiting for the other
        // 496.
        socket->write("POST /kestrun/pos/sync/orders HTTP/1.1\r\nHost: x\r\nContent-Length: 500\r\n\r\n{\"or");
        QVERIFY(socket->waitForBytesWritten(5000));
    }

    const auto reply = m_client.call("GET", "/kestrun/pos/splashdata");
    QCOMPARE(reply.status, 200);
    // Served while every half-sent request is still waiting: a server that waited for them would
    // have answered only after closing them at their read time-out.
    QVERIFY(std::all_of(stalled.begin(), stalled.end(), [](const auto& socket) {
        return socket->state() == QAbstractSocket::ConnectedState;
    }));
}

void TestDemoServer::halfSentRequestsAreClosedInTime()
{
    demo::DemoOptions options;
    options.apiCredential = DemoTestClient::kCredential;
    // Short limits on a server of its own, so both time-outs fall well within the five seconds
    // allowed below.
    options.requestReadTimeoutMs = 200;
    options.idleTimeoutMs = 400;
    demo::DemoServer server(options);
    QVERIFY(server.listen(0));

    QTcpSocket halfSent;
    QTcpSocket idle;
    // Both sockets connect, but only one goes on to send anything. This way the read time-out and
    // the idle time-out are each exercised by a connection of their own.
    for (QTcpSocket* socket : {&halfSent, &idle}) {
        socket->connectToHost(QHostAddress::LocalHost, server.port());
        QVERIFY(socket->waitForConnected(5000));
    }
    // The blank line that would end the headers is left out, so the request never becomes
    // complete.
    halfSent.write("GET /kestrun/pos/splashdata HTTP/1.1\r\nHost: x\r\n");
    QTRY_COMPARE_WITH_TIMEOUT(halfSent.state(), QAbstractSocket::UnconnectedState, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(idle.state(), QAbstractSocket::UnconnectedState, 5000);
}

void TestDemoServer::hostileBodiesAreRefused_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QByteArray>("answer");
    // Carries valid credentials, so a refusal must come from the body or its length. It ends after
    // a header line without the closing blank line, which lets each row add its own
    // Content-Length.
    const QByteArray head = QByteArray("POST /kestrun/pos/sync/orders HTTP/1.1\r\nHost: x\r\nAuthorization: Basic ") +
                            DemoTestClient::kCredential + "\r\nLogin: " + DemoTestClient::loginKey("demo", "demo") +
                            "\r\n";
    // Balanced and therefore valid JSON of 200 000 bytes, but nested 100 000 deep. The server has
    // to turn it down with an ordinary reply and not run out of stack while parsing it.
    const QByteArray deep = QByteArray(100000, '[') + QByteArray(100000, ']');
    QTest::newRow("100 000 nested arrays")
        << head + "Content-Length: " + QByteArray::number(deep.size()) + "\r\n\r\n" + deep
        << QByteArray("\"success\":false");
    // The two lengths disagree, 2 against 20, so the end of the body is ambiguous. This is refused
    // as HTTP, with status 400, before any operation sees it.
    QTest::newRow("two Content-Length headers")
        << head + "Content-Length: 2\r\nContent-Length: 20\r\n\r\n{}" << QByteArray("HTTP/1.1 400");
}

void TestDemoServer::hostileBodiesAreRefused()
{
    QFETCH(QByteArray, request);
    QFETCH(QByteArray, answer);
    const QByteArray received = rawExchange(m_client.server().port(), request);
    QVERIFY2(received.contains(answer), received.left(300).constData());
    // The server is still there.
    QCOMPARE(m_client.call("GET", "/kestrun/pos/splashdata").status, 200);
}

void TestDemoServer::recordingIsBounded()
{
    m_client.control("POST", "clear");
    // Three times what the recorder keeps of a body, so it has to be cut. The content is not JSON,
    // yet the request must be logged all the same.
    const QByteArray big(3 * demo::Recorder::kMaxBodyKept, 'x');
    m_client.call("POST", "/kestrun/pos/sync/orders", big);
    const Json requests = m_client.control("GET", "requests")["requests"];
    QCOMPARE(int(requests.size()), 1);
    const std::string body = requests[0]["body"].get<std::string>();
    // The extra 64 bytes leave room for the note that replaces the cut part; the note ends with
    // the full size of the original body.
    QVERIFY(body.size() < std::size_t(demo::Recorder::kMaxBodyKept + 64));
    QVERIFY(body.ends_with("(" + std::to_string(big.size()) + " bytes)"));
}

// Twelve 4 MiB bodies at once against a 16 MiB budget: the bodies that fit are served, the others
// get a 503 they can read, and nothing stays reserved afterwards.
void TestDemoServer::concurrentLargeBodiesStayUnderTheCap()
{
    demo::DemoOptions options;
    options.apiCredential = DemoTestClient::kCredential;
    // Twelve bodies of 4 MiB make 48 MiB, three times this budget, so at most four can be held at
    // once.
    options.bodyBytesInFlight = 16 * 1024 * 1024;
    demo::DemoServer server(options);
    QVERIFY(server.listen(0));

    const QByteArray body(4 * 1024 * 1024, 'x');
    // Sent without credentials and with a body that is not JSON. That does not disturb the count,
    // since such refusals still have status 200; only the budget leads to a 503.
    const QByteArray request = "POST /kestrun/pos/sync/orders HTTP/1.1\r\nHost: x\r\nConnection: close\r\n"
                               "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
    std::vector<std::unique_ptr<QTcpSocket>> senders;
    // Sized in advance and never resized, because each lambda below keeps a reference to its
    // element.
    std::vector<QByteArray> answers(12);
    for (std::size_t i = 0; i < answers.size(); ++i) {
        senders.push_back(std::make_unique<QTcpSocket>());
        QTcpSocket* socket = senders.back().get();
        connect(socket, &QTcpSocket::readyRead, this, [socket, &answer = answers[i]] { answer += socket->readAll(); });
        socket->connectToHost(QHostAddress::LocalHost, server.port());
        // Written before the connection is up: the socket buffers the bytes and sends them once
        // connected, so all twelve uploads proceed together when the event loop runs.
        socket->write(request);
    }
    const auto allAnswered = [&] {
        return std::all_of(answers.begin(), answers.end(), [](const QByteArray& a) { return a.contains("\r\n\r\n"); });
    };
    QTRY_VERIFY_WITH_TIMEOUT(allAnswered(), 60000);

    int served = 0;
    int refused = 0;
    for (const QByteArray& answer : answers) {
        served += answer.startsWith("HTTP/1.1 200") ? 1 : 0;
        refused += answer.startsWith("HTTP/1.1 503") ? 1 : 0;
    }
    // Each sender must get exactly one of the two statuses. How many fall on each side depends on
    // timing, so the checks below ask only for at least one of both.
    QCOMPARE(served + refused, 12);
    QVERIFY(served >= 1);
    QVERIFY(refused >= 1);
    QVERIFY2(server.bodyBudget().peak() <= 16 * 1024 * 1024, QByteArray::number(server.bodyBudget().peak()));
    // Destroys the sockets and with them their connections; after that the budget must return to
    // 0, whether a body was served or refused.
    senders.clear();
    QTRY_COMPARE_WITH_TIMEOUT(server.bodyBudget().inFlight(), qsizetype(0), 10000);
}

// Each product has a picture of its own: coloured by its category, with its initials in white.
void TestDemoServer::productsHavePicturesOfTheirOwn()
{
    DemoTestClient client;
    const Json page = client.call("GET", "/kestrun/pos/products?config_id=1&offset=0&limit=2").json();
    // image_url is a full address, but only its path is used, so the request goes to this client's
    // own server. Data that is not a PNG gives a null image, which the size check below would
    // catch.
    auto pictureOf = [&](const Json& product) {
        const QUrl address(QString::fromStdString(product["image_url"].get<std::string>()));
        const DemoTestClient::Reply reply = client.call("GET", address.path());
        return QImage::fromData(reply.body, "PNG");
    };
    const QImage first = pictureOf(page["products"][0]);
    const QImage second = pictureOf(page["products"][1]);
    // As large as a tile shows it.
    QCOMPARE(first.size(), QSize(320, 320));
    // A different pixel anywhere is enough here; the corner check below is the one that tests the
    // category colour.
    QVERIFY(first != second);
    // Another category gives another colour; the corner is the background.
    QVERIFY(first.pixel(0, 0) != second.pixel(0, 0));
    QVERIFY(first.pixel(0, 0) != qRgb(255, 255, 255));
    // White letters stand in the middle band.
    bool lettered = false;
    // Row 160 is the middle of the 320 rows. One pure white pixel in it is enough, and as the
    // corner is known not to be white, it cannot be background of that colour.
    for (int x = 0; x < 320; ++x)
        lettered = lettered || first.pixel(x, 160) == qRgb(255, 255, 255);
    QVERIFY(lettered);
    // Fetched a second time, the picture must come out the same pixel for pixel.
    QCOMPARE(pictureOf(page["products"][0]), first);
    // Anything else is still the grey square.
    QVERIFY(!QImage::fromData(client.call("GET", "/images/agents/7.png").body, "PNG").isNull());
    // This id is far beyond the 120 products, and the server still has to answer with an image
    // that decodes.
    QVERIFY(!QImage::fromData(client.call("GET", "/images/products/999999.png").body, "PNG").isNull());
}

// Runs on a QCoreApplication, so no display is needed; QImage decodes and compares pictures
// without one.
QTEST_GUILESS_MAIN(TestDemoServer)
#include "test_demo_server.moc"
