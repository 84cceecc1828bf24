/*
 * Drives whole sales through PaymentBlock and OrderUploader and compares three views of each: the
 * order returned to the caller, the row in the local store, and what the demo server recorded.
 * Every test starts with a fresh SaleFixture and thus a fresh server, but the store and the
 * singletons carry over, so tests count from ordersBefore and wait for the row id they care about.
 * Offline cases destroy the server, sell, then listen again on the same port so that the
 * configured address becomes valid once more.
 */
#include <QSignalSpy>
#include <QTest>

#include <qcoro/qcorotask.h>

#include <sqlite3.h>

#include "sale_fixture.h"
#include "screens/orders/order_detail_state.h"
#include "screens/paymentSelection/payment_block.h"
#include "state/order_provider.h"
#include "state/order_uploader.h"
#include "state/user_provider.h"

namespace {

// Cash 50 and Card 30, ticked in that order.
void tender(PaymentProvider& provider, std::vector<PaymentRef>& methods)
{
    // The same pointers go to addPayment and updateReturn, and the index given to updateReturn is
    // the position in the order of ticking.
    methods = {std::make_shared<Payment>(SaleFixture::payment(1, "Cash", "cash")),
               std::make_shared<Payment>(SaleFixture::payment(2, "Card", "bank"))};
    provider.addPayment(methods[0]);
    provider.addPayment(methods[1]);
    // 50 and 30 cover the total of 80 exactly, so the uploaded amount_return is 0.0.
    provider.updateReturn(0, methods[0], 80.0, "50");
    provider.updateReturn(1, methods[1], 80.0, "30");
}

} // namespace

// One sale against the demo back office: what the server receives, what the till keeps, what it clears.
class TestOrderSync : public QObject {
    Q_OBJECT

    std::unique_ptr<SaleFixture> fixture;
    // Filled anew by each sell().
    std::vector<PaymentRef> methods;

    // Pays for the current cart with Cash and Card and runs the event loop until the sale
    // completes. The 4 is the price list, which appears in the upload as pricelistId. The
    // PaymentBlock ends with this call; an upload still travelling then is finished by the
    // OrderUploader singleton.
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
    // Skips the first ordersBefore rows, so it relies on new rows coming last and on none being
    // deleted: with 3 rows before and 4 now, it returns the fourth. Orders sold under a second
    // fixture of the same test are included, since only init() sets the count.
    std::vector<StoredOrder> newOrders() const
    {
        std::vector<StoredOrder> all = MyDatabase::db().getOrders().result();
        return {all.begin() + static_cast<std::ptrdiff_t>(ordersBefore), all.end()};
    }

    // The bodies the back office received for the orders upload, in order.
    std::vector<std::string> orderBodies() const
    {
        std::vector<std::string> bodies;
        // Held in a local so that the loop does not walk through a temporary. Refused requests are
        // recorded here too, whereas recorder.orders() holds just the accepted orders.
        const demo::Json recorded = fixture->server->state().recorder.requestsJson();
        for (const auto& request : recorded["requests"])
            if (request["target"] == "/kestrun/pos/sync/orders")
                bodies.push_back(request["body"].get<std::string>());
        return bodies;
    }

private slots:
    void init()
    {
        fixture = std::make_unique<SaleFixture>();
        // Taken after the fixture is built and before anything is sold.
        ordersBefore = MyDatabase::db().getOrders().result().size();
    }
    void cleanup()
    {
        fixture.reset();
        // The wait is static, so the 300 ms set by the slow-server test would otherwise carry over
        // to the tests after it.
        SaleRecorder::setUploadWait(std::chrono::seconds(5));
    }

    void saleIsUploadedStoredAndCleared()
    {
        MySharedPref prefs;
        // Known starting values make the increments visible: 100 + 50 cash gives 150, 5 + 30 bank
        // gives 35, and order id 41 becomes 42.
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
        // Drops the five characters of "kest ", leaving the reference that the upload carries as
        // its id.
        const std::string reference = name.substr(5);
        // Compared as text, so the order of the fields and the number format count as well. Tea is
        // 2 x 20 = 40 without tax and 2 x 25 = 50 with it; Coffee is 30 less 20 % = 24 and 37.5
        // less 20 % = 30, its discountAmount being 20 % of 30 = 6.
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
        // The name, reference and date differ on every run, so they are filled in from the order
        // that sell() returned.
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
        // The joined name follows the order of ticking and exists in the local record only; the
        // expected upload has no such field.
        QCOMPARE(stored[0].order.orders->front().paymentName, std::optional<std::string>("Cash + Card"));

        QCOMPARE(prefs.getTotalCash(), 150.0);
        QCOMPARE(prefs.getTotalBank(), 35.0);
        QCOMPARE(prefs.getLastOrderId(), std::int64_t(42));
        QCOMPARE(CartCountNotifier::instance().count(), 0);
        QVERIFY(!CartCountNotifier::instance().hasCustomer());
        QVERIFY(PaymentProvider::instance().selectedPayments().empty());
        // The stored cart must be empty too, not just the one in memory, or the sold lines would
        // return at the next load.
        QVERIFY(MyDatabase::db().getCartProducts().result().empty());

        // The next sale in the same second still gets a name of its own.
        fixture.reset();
        // The old fixture has to be gone first: with a plain assignment its destructor would run
        // after the new constructor and empty the cart just filled.
        fixture = std::make_unique<SaleFixture>();
        const std::optional<OrderModel> next = sell();
        QVERIFY(next && next->orders->front().name != name);
    }

    void unreachableServerStoresTheSaleOffline()
    {
        const QString url = fixture->server->baseUrl();
        // Nothing listens on the port any more, so the upload fails to connect.
        fixture->server.reset();
        const std::optional<OrderModel> order = sell();
        QVERIFY(order);
        QCOMPARE(order->sync_status, std::optional<std::string>("unsync"));
        const auto stored = newOrders();
        QCOMPARE(stored.size(), std::size_t(1));
        QCOMPARE(stored[0].order.sync_status, std::optional<std::string>("unsync"));
        // The cart is emptied although the upload failed, because the sale now lives on as a
        // stored order.
        QCOMPARE(CartCountNotifier::instance().count(), 0);
        QVERIFY(MyDatabase::db().getCartProducts().result().empty());
    }

    // Past the wait the sale completes offline; the late answer still marks it uploaded, and the
    // server has it once.
    void slowServerAnswerArrivesAfterTheConfirmation()
    {
        // Shorter than the 1500 ms delay set below, so the sale gives up waiting at about 300 ms
        // while the request is still open.
        SaleRecorder::setUploadWait(std::chrono::milliseconds(300));
        const std::string problem = fixture->server->state().faults.set(
            demo::Json{{"operation", "orderSync"}, {"mode", "slow"}, {"delay_ms", 1500}, {"times", 1}});
        // faults.set() answers with a description of the problem, empty when the fault was
        // accepted.
        QVERIFY2(problem.empty(), problem.c_str());
        // Created before the sale, so no signal can slip past between the confirmation and the
        // wait.
        QSignalSpy uploaded(&OrderUploader::instance(), &OrderUploader::orderUploaded);

        const std::optional<OrderModel> order = sell();
        QVERIFY(order);
        QCOMPARE(order->sync_status, std::optional<std::string>("unsync"));
        QCOMPARE(newOrders()[0].order.sync_status, std::optional<std::string>("unsync"));

        // wait() succeeds only on a signal that arrives during the call, which the delay ensures;
        // 5 seconds leave ample room for the remaining 1.2.
        QVERIFY(uploaded.wait(5000));
        QCOMPARE(newOrders()[0].order.sync_status, std::optional<std::string>("sync"));
        QCOMPARE(fixture->server->state().recorder.orders().size(), std::size_t(1));
    }

    // Three sales made while the back office is away reach it once each, oldest first, when it returns;
    // asking again while they travel to a slow back office sends nothing twice.
    void offlineSalesCatchUpByThemselves()
    {
        // Each fixture starts a server of its own, so after the loop this holds the port of the
        // last one, which is where the settings point.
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
        // result() returns a copy of the list, so moving rows out of it leaves the store
        // untouched.
        for (StoredOrder& row : MyDatabase::db().getOrders().result())
            if (row.order.sync_status == "unsync")
                offline.push_back(std::move(row));
        // The number is read from the store instead of being fixed at three, as earlier tests can
        // leave offline orders behind.
        QVERIFY(offline.size() >= 3);

        fixture->server = std::make_unique<demo::DemoServer>(
            demo::DemoOptions{.apiCredential = SessionFixture::kCredential});
        QVERIFY(fixture->server->listen(port));
        // Each of up to ten uploads is answered after 300 ms, which keeps the first one open
        // during the repeated calls below.
        const std::string problem = fixture->server->state().faults.set(
            demo::Json{{"operation", "orderSync"}, {"mode", "slow"}, {"delay_ms", 300}, {"times", 10}});
        QVERIFY2(problem.empty(), problem.c_str());

        QSignalSpy uploaded(&OrderUploader::instance(), &OrderUploader::orderUploaded);
        OrderUploader::instance().catchUp();
        // 100 ms is enough for the first request to leave but too short for its answer, so the
        // next catchUp() overlaps the running one.
        QTest::qWait(100);
        OrderUploader::instance().catchUp();
        // The cashier uploads the order already on its way.
        const StoredOrder& first = offline.front();
        // The returned future is ignored; what counts is that the server's total below does not
        // grow by this call.
        OrderUploader::instance().upload(first.rowId, first.order, json::toText(first.order.toJson()));
        // Uploads that follow each other at 300 ms apiece stay far below the limit of 10 seconds.
        QTRY_COMPARE_WITH_TIMEOUT(uploaded.size(), int(offline.size()), 10000);

        const auto received = fixture->server->state().recorder.orders();
        QCOMPARE(received.size(), offline.size());
        // Compared position by position, which proves the order of arrival and not just the set of
        // names.
        for (std::size_t i = 0; i < offline.size(); ++i)
            QCOMPARE(received[i]["name"].get<std::string>(), *offline[i].order.orders->front().name);
        for (const StoredOrder& row : newOrders())
            QCOMPARE(row.order.sync_status, std::optional<std::string>("sync"));
    }

    // At the default levels no category names a customer or prints a whole record: over a sale left
    // offline, its upload by the catch-up, and its detail.
    void theDefaultLogHoldsNoPersonalData()
    {
        // Static so that the lambda can reach it without a capture; only a lambda without captures
        // converts to the function pointer Qt expects.
        static QStringList captured;
        captured.clear();
        const QtMessageHandler previous =
            qInstallMessageHandler([](QtMsgType, const QMessageLogContext& context, const QString& text) {
                captured << QString::fromLatin1(context.category ? context.category : "default") + ": " + text;
            });
        // Replaces the customer of the fixture, who has no phone or email, so that there is more
        // to look for in the log.
        Customer customer;
        customer.id = 41;
        customer.name = "Ada Lovelace";
        customer.phone = "555-0142";
        customer.email = "ada@example.org";
        CartCountNotifier::instance().setCustomer(customer);

        const quint16 port = fixture->server->port();
        fixture->server.reset();
        QVERIFY(sell());
        const std::int64_t rowId = newOrders().at(0).rowId;
        fixture->server = std::make_unique<demo::DemoServer>(
            demo::DemoOptions{.apiCredential = SessionFixture::kCredential});
        QVERIFY(fixture->server->listen(port));
        QSignalSpy uploaded(&OrderUploader::instance(), &OrderUploader::orderUploaded);
        OrderUploader::instance().catchUp();
        // Looks for this row's signal instead of counting signals, since the catch-up may also
        // send orders left by other tests.
        QTRY_VERIFY_WITH_TIMEOUT(uploaded.contains(QVariantList{QVariant::fromValue(qint64(rowId))}), 10000);
        OrderProvider::instance().fetchOrderFromDatabase();
        QTRY_VERIFY(OrderProvider::instance().loaded() && OrderProvider::instance().shownOrder(0));
        OrderDetailState detail;
        detail.setIndex(0);
        QTRY_VERIFY(detail.valid());
        // Shows that the detail really read the customer, so a log without the name is not due to
        // an empty record.
        QCOMPARE(detail.customerName(), QString("Ada Lovelace"));
        // Put back before the checks, so that their failure messages reach the test output and
        // nothing is appended to the list while it is walked.
        qInstallMessageHandler(previous);

        QVERIFY(!captured.isEmpty()); // the offline sale is logged
        for (const QString& line : std::as_const(captured)) {
            // The last three are JSON keys in their quotes: they turn up when a whole record is
            // printed, even one without a customer's details.
            for (const char* personal : {"Ada Lovelace", "555-0142", "ada@example.org", "\"lines\"",
                                         "\"customer\"", "\"payment_ids\""})
                QVERIFY2(!line.contains(QLatin1String(personal)), qPrintable(line));
        }
    }

    // Refused at the sale, sent again by the catch-up: the back office gets the same bytes twice, the
    // cashier and the price list in both; the refusal is kept for the order's detail meanwhile.
    void aRetrySendsTheFirstAttemptsBytes()
    {
        // Applies to a single request: the sale's own upload is refused and the later catch-up
        // gets through.
        fixture->fail("orderSync", "refused");
        const std::optional<OrderModel> order = sell();
        QVERIFY(order && order->sync_status == "unsync");
        const StoredOrder stored = newOrders().at(0);
        const std::optional<StoredOrder> refused = MyDatabase::db().getOrder(stored.rowId).result();
        QCOMPARE(refused->refusal,
                 std::optional<std::string>("The back office refused the request (demo fault)."));

        QSignalSpy uploaded(&OrderUploader::instance(), &OrderUploader::orderUploaded);
        OrderUploader::instance().catchUp();
        QTRY_VERIFY_WITH_TIMEOUT(uploaded.contains(QVariantList{QVariant::fromValue(qint64(stored.rowId))}), 10000);

        const std::vector<std::string> bodies = orderBodies();
        QCOMPARE(bodies.size(), std::size_t(2));
        // Equality of the bytes means that the retry sends the body kept from the sale rather than
        // one rebuilt from the stored record.
        QCOMPARE(bodies[1], bodies[0]);
        // The closing brace after pricelistId also pins it as the last field of the order.
        for (const char* part : {R"("user_id":2,)", R"("employee_id":null,)", R"("pricelistId":4})",
                                 R"("to_invoice":false,)"})
            QVERIFY2(bodies[0].find(part) != std::string::npos, part);
        // The status is the till's own bookkeeping and belongs to the stored record, not to the
        // upload.
        QVERIFY(bodies[0].find("sync_status") == std::string::npos);
        QCOMPARE(newOrders().at(0).order.sync_status, std::optional<std::string>("sync"));
    }

    // An order stored by an earlier version, without a kept body, still goes up as its stored record.
    void anOrderOfTheEarlierFormatStillUploads()
    {
        OrderModel earlier;
        earlier.config_id = "1";
        earlier.session_id = 7;
        Order header;
        header.name = "kest 0007-012-1000000";
        header.amount_total = "12.0";
        earlier.orders = std::vector<Order>{header};
        earlier.sync_status = "unsync";
        const std::string content = json::toText(earlier.toJson());
        // This overload takes no upload body, which is what makes the row look like the earlier
        // format. The wait ensures the row exists before newOrders() reads its id.
        MyDatabase::db().insertOrder("kest 0007-012-1000000", "1000000", "unsync", content).waitForFinished();
        const std::int64_t rowId = newOrders().at(0).rowId;

        QSignalSpy uploaded(&OrderUploader::instance(), &OrderUploader::orderUploaded);
        OrderUploader::instance().catchUp();
        QTRY_VERIFY_WITH_TIMEOUT(uploaded.contains(QVariantList{QVariant::fromValue(qint64(rowId))}), 10000);
        // Expects exactly one body, so it also depends on no other order being offline at this
        // point; the catch-up would send that one as well.
        QCOMPARE(orderBodies(), std::vector<std::string>{content});
    }

    // The server took the order but its row could not be marked: it is not sent again, and the row is
    // marked once the store takes writes again.
    void anOrderTheServerTookIsNeverSentAgain()
    {
        // Opens a second connection to the store's file. A trigger is part of the database schema,
        // so it takes effect on the application's connection too. A failed QCOMPARE in here
        // returns from the lambda, not from the test.
        const auto onStore = [](const char* sql) {
            sqlite3* raw = nullptr;
            QCOMPARE(sqlite3_open(qPrintable(MyDatabase::db().filePath()), &raw), SQLITE_OK);
            QCOMPARE(sqlite3_exec(raw, sql, nullptr, nullptr, nullptr), SQLITE_OK);
            sqlite3_close(raw);
        };
        // Blocks updates only: the sale can still be inserted and read, while marking it as
        // uploaded fails.
        onStore("CREATE TRIGGER full BEFORE UPDATE ON orders BEGIN SELECT RAISE(ABORT, 'disk full'); END");
        const std::optional<OrderModel> order = sell();
        // Reported as offline although the server has it, because the row could not be marked.
        QVERIFY(order && order->sync_status == "unsync");
        QCOMPARE(fixture->server->state().recorder.orders().size(), std::size_t(1));
        const std::int64_t rowId = newOrders().at(0).rowId;

        QSignalSpy uploaded(&OrderUploader::instance(), &OrderUploader::orderUploaded);
        // The trigger is still in place, so this second attempt cannot mark the row either and its
        // outcome is not accepted.
        QFuture<UploadOutcome> again = OrderUploader::instance().upload(rowId, newOrders().at(0).order, "{}");
        QTRY_VERIFY(again.isFinished());
        QVERIFY(!again.result().accepted);
        onStore("DROP TRIGGER full");
        OrderUploader::instance().catchUp();
        QTRY_VERIFY_WITH_TIMEOUT(uploaded.contains(QVariantList{QVariant::fromValue(qint64(rowId))}), 10000);
        // Still one: the signal came from marking the row, without a second request reaching the
        // recorder.
        QCOMPARE(fixture->server->state().recorder.orders().size(), std::size_t(1));
        QCOMPARE(newOrders().at(0).order.sync_status, std::optional<std::string>("sync"));
    }

    // The oldest offline order is refused: the younger one goes up all the same, and the refused one
    // stays offline with the reason.
    void aRefusedOrderHoldsNoOtherBack()
    {
        fixture->server.reset();
        QVERIFY(sell());
        fixture.reset();
        fixture = std::make_unique<SaleFixture>();
        const quint16 port = fixture->server->port();
        fixture->server.reset();
        QVERIFY(sell());
        // Both sales are listed, as the second fixture leaves ordersBefore unchanged.
        const std::vector<StoredOrder> offline = newOrders();
        QCOMPARE(offline.size(), std::size_t(2));
        const std::int64_t older = offline[0].rowId;
        const std::int64_t younger = offline[1].rowId;

        fixture->server = std::make_unique<demo::DemoServer>(
            demo::DemoOptions{.apiCredential = SessionFixture::kCredential});
        QVERIFY(fixture->server->listen(port));
        // The fault takes one request, and the older order goes first, so that is the one refused.
        fixture->fail("orderSync", "refused");
        QSignalSpy uploaded(&OrderUploader::instance(), &OrderUploader::orderUploaded);
        OrderUploader::instance().catchUp();
        QTRY_VERIFY_WITH_TIMEOUT(uploaded.contains(QVariantList{QVariant::fromValue(qint64(younger))}), 10000);

        // Two requests were made, but only the accepted order is counted here.
        QCOMPARE(fixture->server->state().recorder.orders().size(), std::size_t(1));
        const std::optional<StoredOrder> refused = MyDatabase::db().getOrder(older).result();
        QCOMPARE(refused->order.sync_status, std::optional<std::string>("unsync"));
        QCOMPARE(refused->refusal,
                 std::optional<std::string>("The back office refused the request (demo fault)."));
    }
};

QTEST_GUILESS_MAIN(TestOrderSync)
#include "test_order_sync.moc"
