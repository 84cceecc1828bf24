#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QLocale>
#include <QQuickItem>
#include <QQuickStyle>
#include <QTest>

#include <sqlite3.h>

#include <memory>

#include "../app_scene.h"
#include "customWidgets/message_bar.h"
#include "customWidgets/navigator.h"
#include "customWidgets/tr.h"
#include "screens/common/pages.h"
#include "screens/login/login_key.h"
#include "screens/orders/order_list_model.h"
#include "screens/printing/invoice_print_page_state.h"
#include "session_fixture.h"
#include "state/order_provider.h"
#include "state/order_uploader.h"
#include "state/run_currency.h"
#include "storage/database/my_database.h"

namespace {

// An order as a sale stores it: one order with a line, the customer, and its upload state.
std::string storedContent(const std::string& name, const std::string& created, const std::string& status)
{
    const json::Json order{{"name", name},
                           {"creation_date", created},
                           {"amount_paid", 50.0},
                           {"amount_return", 10.0},
                           {"amount_total", "40.0"},
                           {"lines", json::Json::array({{{"display_name", "Tea"},
                                                         {"price_unit", "20.0"},
                                                         {"qty", 2},
                                                         {"product_id", 7}}})}};
    return json::toText({{"config_id", "1"},
                         {"session_id", 3},
                         {"orders", json::Json::array({order})},
                         {"customer", {{"id", 41}, {"name", "Ada Lovelace"}}},
                         {"sync_status", status}});
}

} // namespace

// The orders tab over the running application: the two upload states, the date range, the detail and
// uploading an order again against the demo back office.
class TestOrdersScreen : public QObject {
    Q_OBJECT

    std::unique_ptr<SessionFixture> fixture;
    std::unique_ptr<AppScene> scene;

    // The application's store lives for the whole run: every test starts from an empty orders table.
    void storeOrders(std::initializer_list<std::pair<const char*, const char*>> orders)
    {
        sqlite3* raw = nullptr;
        QCOMPARE(sqlite3_open(MyDatabase::db().filePath().toUtf8().constData(), &raw), SQLITE_OK);
        QCOMPARE(sqlite3_exec(raw, "DELETE FROM orders", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(raw);
        for (const auto& [name, status] : orders) {
            // Every order of these tests was made on 3 May 2024 at 10:00.
            const QDateTime made(QDate(2024, 5, 3), QTime(10, 0));
            const std::string micros = std::to_string(made.toMSecsSinceEpoch() * 1000);
            MyDatabase::db()
                .insertOrder(name, micros, status, storedContent(name, "2024-05-03 10:00:00", status))
                .waitForFinished();
        }
        OrderProvider::instance().clearDateRange();
        const auto listedNames = [] {
            std::vector<std::string> names;
            for (const OrderListing& listed : OrderProvider::instance().allOrders())
                names.push_back(listed.name);
            return names;
        };
        std::vector<std::string> expected;
        for (const auto& order : orders)
            expected.push_back(order.first);
        QTRY_VERIFY(listedNames() == expected);
    }

    void openOrdersTab(int width, int height)
    {
        MySharedPref prefs;
        prefs.setLoginKey(makeLoginKey("demo", "demo"));
        prefs.setIsLoggedIn();
        prefs.setConfigId(1);
        scene = std::make_unique<AppScene>();
        QVERIFY(scene->start(fixture->dataDir.path(), width, height, "shopSelectionPage"));
        QVERIFY(Navigator::instance().replace(Pages::Dashboard));
        QVERIFY(AppScene::waitForPage("dashboardPage"));
        // A message bar would stand over the tab bar.
        MessageBar::instance().hide();
        scene->click("tab_1");
        QTRY_VERIFY(shown(find("orderPage")));
        // Only the test uploads its orders: an automatic catch-up would race the taps.
        QTRY_VERIFY_WITH_TIMEOUT(!OrderUploader::instance().catchingUp(), 10000);
        OrderUploader::instance().holdCatchUp(true);
    }

    QQuickItem* find(const char* name) const { return scene->find(QString::fromLatin1(name)); }

    // Opens the picker, goes back month by month from the current one to `first`'s (the next-month
    // arrow once forth and back on the way), taps the two days and leaves with `button`.
    void chooseDays(QDate first, QDate last, const char* button)
    {
        scene->click("dateRangeBox");
        QObject* picker = Navigator::instance().currentItem()->findChild<QObject*>("dateRangePicker");
        QVERIFY(picker);
        QTRY_VERIFY(picker->property("opened").toBool());
        const QString firstDay = "day_" + first.toString(Qt::ISODate);
        scene->click("datePreviousMonth");
        scene->click("dateNextMonth");
        for (int months = 0; !shown(find(qPrintable(firstDay))) || find(qPrintable(firstDay))->opacity() < 1;
             ++months) {
            QVERIFY2(months < 240, qPrintable(firstDay));
            scene->click("datePreviousMonth");
        }
        scene->click(firstDay);
        scene->click("day_" + last.toString(Qt::ISODate));
        QTRY_COMPARE(textOf(find("dateRangeChosen")),
                     first.toString(Qt::ISODate) + QString::fromUtf8(" – ") + last.toString(Qt::ISODate));
        scene->click(button);
        QTRY_VERIFY(!picker->property("visible").toBool());
    }
    int listed() const { return find("orderList")->property("count").toInt(); }
    QString rangeText() const { return find("dateRangeText")->property("text").toString(); }

    static StoredOrder storedRow(const std::string& name)
    {
        for (const StoredOrder& stored : MyDatabase::db().getOrders().result())
            if (stored.order.orders && stored.order.orders->front().name == name)
                return stored;
        return {};
    }

private slots:
    void initTestCase()
    {
        QQuickStyle::setStyle(QStringLiteral("Material"));
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    // One back office and data folder for the run, since the application's store stays open on it.
    void init()
    {
        if (!fixture)
            fixture = std::make_unique<SessionFixture>();
        fixture->server->state().recorder.clear();
    }
    void cleanup()
    {
        OrderUploader::instance().holdCatchUp(false);
        scene.reset();
    }
    void cleanupTestCase() { fixture.reset(); }

    // An order the server did not take is under "offline" with its symbol; the tab opens on "online".
    void offlineOrderUnderItsTab()
    {
        openOrdersTab(600, 900);
        storeOrders({{"Order 00001-001-0001", "sync"}, {"Order 00001-001-0002", "unsync"}});
        QCOMPARE(OrderProvider::instance().offlineSelected(), false);
        QTRY_COMPARE(listed(), 1);
        QVERIFY(!shown(find("orderCard_0")->findChild<QQuickItem*>("offlineSymbol")));

        scene->click("offlineTab");
        QTRY_COMPARE(OrderProvider::instance().offlineSelected(), true);
        QTRY_COMPARE(listed(), 1);
        QQuickItem* card = find("orderCard_0");
        QTRY_VERIFY(shown(card->findChild<QQuickItem*>("offlineSymbol")));
        QCOMPARE(OrderListModel::listedTime(QDateTime(QDate(2024, 5, 3), QTime(15, 30, 5))),
                 QStringLiteral("5/3/2024 3:30:05 PM"));

        // "online" lists the uploaded order again, without the symbol.
        scene->click("onlineTab");
        QTRY_COMPARE(OrderProvider::instance().offlineSelected(), false);
        QTRY_COMPARE(listed(), 1);
        QTRY_VERIFY(!shown(find("orderCard_0")->findChild<QQuickItem*>("offlineSymbol")));
    }

    // Days are chosen in the picker, a month at a time from the current one: the whole end day counts;
    // clearing lists everything again and invites a new choice; "cancel" changes nothing.
    void dateRange()
    {
        openOrdersTab(600, 900);
        storeOrders({{"Order 00001-001-0003", "sync"}});
        OrderProvider& provider = OrderProvider::instance();

        chooseDays(QDate(2024, 5, 1), QDate(2024, 5, 3), "dateRangeConfirm");
        QTRY_COMPARE(rangeText(), QStringLiteral("2024-05-01-2024-05-03"));
        QTRY_COMPARE(listed(), 1);
        QVERIFY(shown(find("dateRangeClear")));

        chooseDays(QDate(2024, 5, 1), QDate(2024, 5, 2), "dateRangeConfirm");
        QTRY_COMPARE(rangeText(), QStringLiteral("2024-05-01-2024-05-02"));
        QTRY_COMPARE(static_cast<int>(provider.allOrders().size()), 0);
        QTRY_VERIFY(shown(find("ordersEmptyList")));

        scene->click("dateRangeClear");
        QTRY_COMPARE(listed(), 1);
        QCOMPARE(rangeText(), QStringLiteral("Select date range"));
        QVERIFY(!shown(find("dateRangeClear")));

        chooseDays(QDate(2024, 5, 1), QDate(2024, 5, 2), "dateRangeCancel");
        QCOMPARE(rangeText(), QStringLiteral("Select date range"));
        QCOMPARE(listed(), 1);
    }

    // Wide, an empty tab hides the print button and shows the empty state beside the list.
    void wideLayoutEmptyTab()
    {
        openOrdersTab(1280, 720);
        storeOrders({{"Order 00001-001-0004", "sync"}});
        QTRY_VERIFY(shown(find("orderPrintButton")));
        QTRY_VERIFY(shown(find("orderDetail")));
        scene->click("offlineTab");
        QTRY_VERIFY(OrderProvider::instance().offlineSelected());
        QTRY_VERIFY(!shown(find("orderPrintButton")));
        QVERIFY(shown(find("ordersEmptyDetail")));
        QVERIFY(!shown(find("orderDetail")));
    }

    // The print button of the detail (narrow) and of the orders tab (wide) opens the receipt of the
    // stored order: its line, its amounts and its customer are in the PDF's text.
    void printFromTheOrdersTab_data()
    {
        QTest::addColumn<bool>("wide");
        QTest::newRow("narrow detail") << false;
        QTest::newRow("wide layout") << true;
    }

    void printFromTheOrdersTab()
    {
        QFETCH(bool, wide);
        if (wide)
            openOrdersTab(1280, 800);
        else
            openOrdersTab(600, 900);
        storeOrders({{"Order 00001-001-0007", "sync"}});
        RunCurrency::instance().set("$", "before");
        QTRY_COMPARE(listed(), 1);
        if (!wide) {
            QTest::qWait(300); // the list lays out its new card on the next frame
            scene->click("orderCard_0");
            QVERIFY(AppScene::waitForPage("orderDetailPage"));
        }
        QTRY_VERIFY(shown(find("orderPrintButton")));
        scene->click("orderPrintButton");
        QVERIFY(AppScene::waitForPage("invoicePrintPage"));
        auto* state = Navigator::instance().currentItem()->findChild<InvoicePrintPageState*>();
        QVERIFY(state);
        QTRY_VERIFY_WITH_TIMEOUT(!state->documentBytes().isEmpty(), 20000);

        const QString file = fixture->dataDir.filePath("orders-tab-receipt.pdf");
        {
            QFile pdf(file);
            QVERIFY(pdf.open(QIODevice::WriteOnly));
            pdf.write(state->documentBytes());
        }
        QProcess pdftotext;
        pdftotext.start("pdftotext", {"-layout", file, "-"});
        QVERIFY(pdftotext.waitForFinished(60000));
        const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
        for (const char* expected : {"Tea", "$20.0", "$40.0", "$10.00", "Ada Lovelace"})
            QVERIFY2(text.contains(QLatin1String(expected)), qPrintable(expected + QStringLiteral(" not in:\n") + text));
        QVERIFY(Navigator::instance().pop());
    }

    // Narrow, a tap opens the detail; "syncOrder" uploads it once and it moves to "online".
    void syncFromTheDetail_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<bool>("uploaded");
        QTest::addColumn<QString>("message");
        QTest::addColumn<MessageBar::Kind>("kind");
        QTest::addColumn<int>("received");
        // Taken, the bar says nothing in words.
        QTest::newRow("taken") << QString() << true << QString() << MessageBar::Kind::Info << 1;
        QTest::newRow("refused") << "refused" << false << "The back office refused the request (demo fault)."
                                 << MessageBar::Kind::Error << 0;
        // The back office read the order but the answer never came back: it stays offline here, and
        // the bar adds why after the words.
        QTest::newRow("no connection") << "drop" << false << "The order could not be uploaded and stays offline. ("
                                       << MessageBar::Kind::Error << 1;
    }

    void syncFromTheDetail()
    {
        QFETCH(QString, fault);
        QFETCH(bool, uploaded);
        QFETCH(QString, message);
        openOrdersTab(600, 900);
        const std::string name = std::string("Order 00001-001-0005 ") + QTest::currentDataTag();
        storeOrders({{name.c_str(), "unsync"}});
        RunCurrency::instance().set("$", "before");
        scene->click("offlineTab");
        QTRY_COMPARE(listed(), 1);
        // The list lays out its new cards on the next frame; a tap before would miss.
        QTest::qWait(300);
        scene->click("orderCard_0");
        QVERIFY(AppScene::waitForPage("orderDetailPage"));
        QTRY_VERIFY(find("orderNameLine")->property("text").toString().endsWith(QString::fromStdString(name)));
        QCOMPARE(find("orderCustomerLine")->property("text").toString(),
                 Tr::instance().text("customer") + ":   Ada Lovelace");
        QCOMPARE(find("orderAmount_totalAmount")->property("text").toString(), QStringLiteral("$40.00"));
        QCOMPARE(find("orderAmount_amountPaidByCustomer")->property("text").toString(),
                 QStringLiteral("$50.00"));

        if (!fault.isEmpty())
            fixture->fail("orderSync", fault.toLatin1().constData());
        MessageBar::instance().hide();
        scene->click("syncOrderButton");
        QTRY_VERIFY_WITH_TIMEOUT(MessageBar::instance().shown(), 20000);
        const QString said = MessageBar::instance().text();
        QVERIFY2(fault == "drop" ? said.startsWith(message) : said == message, qPrintable(said));
        QTEST(MessageBar::instance().kind(), "kind");
        QCOMPARE(storedRow(name).order.sync_status, std::optional<std::string>(uploaded ? "sync" : "unsync"));
        QTEST(static_cast<int>(fixture->server->state().recorder.orders().size()), "received");
        QCOMPARE(shown(find("syncOrderButton")), !uploaded);
        scene->click("orderDetailBackButton");
        QVERIFY(AppScene::waitForPage("dashboardPage"));
        if (fault != "refused")
            return;
        // Opened again, the detail says why the back office refused it.
        scene->click("offlineTab");
        QTRY_COMPARE(listed(), 1);
        QTest::qWait(300);
        scene->click("orderCard_0");
        QVERIFY(AppScene::waitForPage("orderDetailPage"));
        QTRY_COMPARE(find("orderRefusalLine")->property("text").toString(),
                     QStringLiteral("Refused by the back office: The back office refused the request (demo fault)."));
        QVERIFY(shown(find("orderRefusalLine")));
        scene->click("orderDetailBackButton");
        QVERIFY(AppScene::waitForPage("dashboardPage"));
    }
};

QTEST_MAIN(TestOrdersScreen)
#include "test_orders_screen.moc"
