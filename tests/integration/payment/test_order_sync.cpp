#include <QSignalSpy>
#include <QTest>

#include <qcoro/qcorotask.h>

#include "sale_fixture.h"
#include "screens/common/order_uploader.h"
#include "screens/paymentSelection/payment_block.h"
#include "state/user_provider.h"

namespace {

// Cash 50 and Card 30, ticked in that order.
void tender(PaymentProvider& provider, std::vector<PaymentRef>& methods)
{
    methods = {std::make_shared<Payment>(SaleFixture::payment(1, "Cash", "cash")),
               std::make_shared<Payment>(SaleFixture::payment(2, "Card", "bank"))};
    provider.addPayment(methods[0]);
    provider.addPayment(methods[1]);
    provider.updateReturn(0, methods[0], 80.0, "50");
    provider.updateReturn(1, methods[1], 80.0, "30");
}

} // namespace

// One sale against the demo back office: what the server receives, what the till keeps, what it clears.
class TestOrderSync : public QObject {
    Q_OBJECT

    std::unique_ptr<SaleFixture> fixture;
    std::vector<PaymentRef> methods;

    std::optional<OrderModel> sell()
    {
        PaymentBlock bloc(MyDatabase::db(), OrderUploader::instance());
        tender(PaymentProvider::instance(), methods);
        CartCountNotifier& cart = CartCountNotifier::instance();
        return QCoro::waitFor(bloc.orderSyncWithServer(cart, cart.customer(), PaymentProvider::instance(), 4,
                                                       UserProvider::instance()));
    }

    // The store lives for the whole run: each test looks at the orders it added.
    std::size_t ordersBefore = 0;
    std::vector<StoredOrder> newOrders() const
    {
        std::vector<StoredOrder> all = MyDatabase::db().getOrders().result();
        return {all.begin() + static_cast<std::ptrdiff_t>(ordersBefore), all.end()};
    }

private slots:
    void init()
    {
        fixture = std::make_unique<SaleFixture>();
        ordersBefore = MyDatabase::db().getOrders().result().size();
    }
    void cleanup()
    {
        fixture.reset();
        PaymentBlock::setUploadWait(std::chrono::seconds(5));
    }

    void saleIsUploadedStoredAndCleared()
    {
        MySharedPref prefs;
        prefs.setTotalCash(100.0);
        prefs.setTotalBank(5.0);
        prefs.saveLastOrderId(41);

        const std::optional<OrderModel> order = sell();
        QVERIFY(order);
        QCOMPARE(order->sync_status, std::optional<std::string>("sync"));
        const Order& sold = order->orders->front();
        const std::string name = *sold.name;
        QVERIFY2(QString::fromStdString(name).startsWith("kest 0007-012-"), name.c_str());

        const auto received = fixture->server->state().recorder.orders();
        QCOMPARE(received.size(), std::size_t(1));
        const auto requests = fixture->server->state().recorder.requestsJson()["requests"];
        std::string body;
        for (const auto& request : requests)
            if (request["target"] == "/kestrun/pos/sync/orders")
                body = request["body"].get<std::string>();
        const std::string reference = name.substr(5);
        const std::string expected =
            R"({"config_id":"1","session_id":7,"orders":[{"payment_method_id":[{"amount":50.0,"payment_id":1},)"
            R"({"amount":30.0,"payment_id":2}],"payment_ids":[{"amount":50.0,"payment_id":1},)"
            R"({"amount":30.0,"payment_id":2}],"lines":[{"display_name":"Tea","image_url":"/img/101.png",)"
            R"("product_id":101,"price_unit":"20","price_subtotal":40.0,"price_subtotal_incl":50.0,"qty":2,)"
            R"("discount":0,"discountAmount":0.0,"id":"0"},{"display_name":"Coffee",)"
            R"("image_url":"/img/102.png","product_id":102,"price_unit":"30","price_subtotal":24.0,)"
            R"("price_subtotal_incl":30.0,"qty":1,"discount":20.0,"discountAmount":6.0,"id":"0"}],)"
            R"("id":"@REF","name":"@NAME","amount_paid":80.0,"amount_total":"80.0","partner_id":41,)"
            R"("to_invoice":false,"amount_return":0.0,"creation_date":"@DATE","user_id":2,"employee_id":null,)"
            R"("username":"2","pricelistId":4}]})";
        QCOMPARE(QString::fromStdString(body),
                 QString::fromStdString(expected)
                     .replace("@NAME", QString::fromStdString(name))
                     .replace("@REF", QString::fromStdString(reference))
                     .replace("@DATE", QString::fromStdString(*sold.creation_date)));

        // Kept locally as uploaded, with the customer and the payment name.
        const auto stored = newOrders();
        QCOMPARE(stored.size(), std::size_t(1));
        QCOMPARE(stored[0].order.sync_status, std::optional<std::string>("sync"));
        QCOMPARE(stored[0].order.customer->name, std::optional<std::string>("Ada Lovelace"));
        QCOMPARE(stored[0].order.orders->front().paymentName, std::optional<std::string>("Cash + Card"));

        QCOMPARE(prefs.getTotalCash(), 150.0);
        QCOMPARE(prefs.getTotalBank(), 35.0);
        QCOMPARE(prefs.getLastOrderId(), std::int64_t(42));
        QCOMPARE(CartCountNotifier::instance().count(), 0);
        QVERIFY(!CartCountNotifier::instance().hasCustomer());
        QVERIFY(PaymentProvider::instance().selectedPayments().empty());
        QVERIFY(MyDatabase::db().getCartProducts().result().empty());

        // The next sale in the same second still gets a name of its own.
        fixture.reset();
        fixture = std::make_unique<SaleFixture>();
        const std::optional<OrderModel> next = sell();
        QVERIFY(next && next->orders->front().name != name);
    }

    void unreachableServerStoresTheSaleOffline()
    {
        const QString url = fixture->server->baseUrl();
        fixture->server.reset();
        const std::optional<OrderModel> order = sell();
        QVERIFY(order);
        QCOMPARE(order->sync_status, std::optional<std::string>("unsync"));
        const auto stored = newOrders();
        QCOMPARE(stored.size(), std::size_t(1));
        QCOMPARE(stored[0].order.sync_status, std::optional<std::string>("unsync"));
        QCOMPARE(CartCountNotifier::instance().count(), 0);
        QVERIFY(MyDatabase::db().getCartProducts().result().empty());
    }

    // Past the wait the sale completes offline; the late answer still marks it uploaded, and the
    // server has it once.
    void slowServerAnswerArrivesAfterTheConfirmation()
    {
        PaymentBlock::setUploadWait(std::chrono::milliseconds(300));
        const std::string problem = fixture->server->state().faults.set(
            demo::Json{{"operation", "orderSync"}, {"mode", "slow"}, {"delay_ms", 1500}, {"times", 1}});
        QVERIFY2(problem.empty(), problem.c_str());
        QSignalSpy uploaded(&OrderUploader::instance(), &OrderUploader::orderUploaded);

        const std::optional<OrderModel> order = sell();
        QVERIFY(order);
        QCOMPARE(order->sync_status, std::optional<std::string>("unsync"));
        QCOMPARE(newOrders()[0].order.sync_status, std::optional<std::string>("unsync"));

        QVERIFY(uploaded.wait(5000));
        QCOMPARE(newOrders()[0].order.sync_status, std::optional<std::string>("sync"));
        QCOMPARE(fixture->server->state().recorder.orders().size(), std::size_t(1));
    }

    // Three sales made while the back office is away reach it once each, oldest first, when it returns;
    // asking again while they travel to a slow back office sends nothing twice.
    void offlineSalesCatchUpByThemselves()
    {
        quint16 port = 0;
        for (int sale = 0; sale < 3; ++sale) {
            if (sale > 0) {
                fixture.reset();
                fixture = std::make_unique<SaleFixture>();
            }
            port = fixture->server->port();
            fixture->server.reset();
            const auto order = sell();
            QVERIFY(order && order->sync_status == "unsync");
        }
        // Offline orders of the tests before go up too, first.
        std::vector<StoredOrder> offline;
        for (StoredOrder& row : MyDatabase::db().getOrders().result())
            if (row.order.sync_status == "unsync")
                offline.push_back(std::move(row));
        QVERIFY(offline.size() >= 3);

        fixture->server = std::make_unique<demo::DemoServer>(
            demo::DemoOptions{.apiCredential = SessionFixture::kCredential});
        QVERIFY(fixture->server->listen(port));
        const std::string problem = fixture->server->state().faults.set(
            demo::Json{{"operation", "orderSync"}, {"mode", "slow"}, {"delay_ms", 300}, {"times", 10}});
        QVERIFY2(problem.empty(), problem.c_str());

        QSignalSpy uploaded(&OrderUploader::instance(), &OrderUploader::orderUploaded);
        OrderUploader::instance().catchUp();
        QTest::qWait(100);
        OrderUploader::instance().catchUp();
        // The cashier uploads the order already on its way.
        const StoredOrder& first = offline.front();
        OrderUploader::instance().upload(first.rowId, first.order, json::toText(first.order.toJson()));
        QTRY_COMPARE_WITH_TIMEOUT(uploaded.size(), int(offline.size()), 10000);

        const auto received = fixture->server->state().recorder.orders();
        QCOMPARE(received.size(), offline.size());
        for (std::size_t i = 0; i < offline.size(); ++i)
            QCOMPARE(received[i]["name"].get<std::string>(), *offline[i].order.orders->front().name);
        for (const StoredOrder& row : newOrders())
            QCOMPARE(row.order.sync_status, std::optional<std::string>("sync"));
    }
};

QTEST_GUILESS_MAIN(TestOrderSync)
#include "test_order_sync.moc"
