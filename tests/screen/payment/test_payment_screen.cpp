/*
 * Taps and types through the last steps of a sale in the running application, then checks the page
 * texts, the stored orders and what the server received. The fixture supplies the data directory,
 * the filled cart and a server that records orders; openPayment() starts the application on them
 * and pushes the payment page, so a test that needs another cart or a blocked database arranges it
 * before that call. tick() has to open a method's tile before typeAmount() can fill it. The
 * message bar, navigator, cart, currency and uploader are single instances shared by the whole
 * process, so a change made in one test can reach the next.
 */
#include <QQuickItem>
#include <QScopeGuard>
#include <QQuickStyle>
#include <QTest>

#include <memory>

#include <sqlite3.h>

#include "../app_scene.h"
#include "customWidgets/message_bar.h"
#include "customWidgets/navigator.h"
#include "models/common/json_fields.h"
#include "sale_fixture.h"
#include "screens/common/translate.h"
#include "state/order_uploader.h"
#include "state/run_currency.h"

// The payment page over the running application, for a cart of 80.00 with a customer, driven by taps
// and typing as a cashier would.
class TestPaymentScreen : public QObject {
    Q_OBJECT

    std::unique_ptr<SaleFixture> fixture;
    // Declared after the fixture so that it is destroyed first: the application works on the
    // fixture's directory and server.
    std::unique_ptr<AppScene> scene;

    // Needs the fixture from init(). The currency is set after the start and before the push, so
    // the page's texts read as "$80.00" from the beginning, with the symbol in front.
    void openPayment()
    {
        scene = std::make_unique<AppScene>();
        QVERIFY(scene->start(fixture->dataDir.path(), 600, 900, "loginPage"));
        RunCurrency::instance().set(QStringLiteral("$"), QStringLiteral("before"));
        // The bar outlives a single scene, so a message from the start or from an earlier test
        // could still stand when the page opens.
        MessageBar::instance().hide();
        QVERIFY(scene->push(Pages::PaymentSelection,
                            "paymentSelectionPage"));
        // The tiles are numbered from 0, and 2 is the highest number the tests tick; waiting for
        // it keeps the first tap from coming too early.
        QTRY_VERIFY(scene->shown("paymentMethod_2"));
    }

    QString text(const char* name) const { return textOf(scene->find(QString::fromLatin1(name))); }

    // Replaces the amount of a tile that is already open, as the field must be visible. The old
    // text is selected and deleted first: typing "80" after "79.99" has to give 80, not 79.9980.
    void typeAmount(int method, const QString& amount)
    {
        QQuickItem* field = scene->find(QStringLiteral("paymentAmount_%1").arg(method));
        QVERIFY(field && field->isVisible());
        // Keys are sent to the window and reach whichever item has the focus, so the field must
        // hold it before the first one.
        field->forceActiveFocus();
        QTest::keyClick(scene->window.get(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(scene->window.get(), Qt::Key_Backspace);
        scene->type(amount);
    }

    // A toggle: the first tap opens the tile for its amount, a second one closes it and drops the
    // amount.
    void tick(int method) { scene->click(QStringLiteral("paymentMethodTitle_%1").arg(method)); }

    // Presses the pay button and expects the message of the given translation key while the
    // payment page stays on top. Hiding the bar at the end lets the next refusal in the same test
    // start without the old message showing.
    void expectRefusal(const char* key)
    {
        scene->click("makePaymentButton");
        QTRY_COMPARE(MessageBar::instance().text(), translate(QString::fromLatin1(key)));
        QCOMPARE(Navigator::instance().currentItem()->objectName(), QString("paymentSelectionPage"));
        MessageBar::instance().hide();
    }

private slots:
    void initTestCase() { QQuickStyle::setStyle(QStringLiteral("Material")); }
    // Runs before each test and each data row, so a server told to fail or a changed cart does not
    // carry over. The cart is filled here already, before any page opens.
    void init() { fixture = std::make_unique<SaleFixture>(); }
    void cleanup()
    {
        // The application goes first, while the directory and the server it uses still exist.
        scene.reset();
        fixture.reset();
    }

    void changeAndAmountsFollowTheTyping()
    {
        openPayment();
        QCOMPARE(text("paymentTotal"), QString("$80.00"));
        QCOMPARE(text("paymentBarTotal"), QString("$80.00"));
        QVERIFY(!scene->shown("paymentDetails_0"));

        tick(0);
        QTRY_VERIFY(scene->shown("paymentDetails_0"));
        typeAmount(0, "100");
        // 100 tendered for 80.00 gives 20.00 back. The texts follow the typing with a delay, so
        // the first comparison polls and the ones after it can read at once.
        QTRY_COMPARE(text("paymentReturn"), QString("$20.00"));
        QCOMPARE(text("paymentPaid"), QString("$100.00"));
        QCOMPARE(text("paymentChangeLabel_0"), translate("change"));
        QCOMPARE(text("paymentChange_0"), QString("$20.00"));

        // Collapsing takes the amount away; expanding again starts empty, the whole total still due.
        tick(0);
        QTRY_VERIFY(!scene->shown("paymentDetails_0"));
        QCOMPARE(text("paymentPaid"), QString("$0.00"));
        tick(0);
        QTRY_VERIFY(scene->shown("paymentDetails_0"));
        QCOMPARE(text("paymentAmount_0"), QString());
        // An open tile without an amount counts as 0 paid, so the label turns from change to what
        // is still due.
        QCOMPARE(text("paymentChangeLabel_0"), translate("stillDue"));
        QCOMPARE(text("paymentChange_0"), QString("$80.00"));

        // "Clear all" empties the amounts and keeps the ticks.
        tick(1);
        // Cash is open but empty, so Card alone counts: 80.00 - 30 leaves 50.00.
        typeAmount(1, "30");
        QTRY_COMPARE(text("paymentChange_1"), QString("$50.00"));
        scene->click("clearAllButton");
        QTRY_COMPARE(text("paymentPaid"), QString("$0.00"));
        QCOMPARE(text("paymentAmount_1"), QString());
        QVERIFY(scene->shown("paymentDetails_1"));
    }

    // A refusal's bar stands above the bottom bar, lets taps through, and leaves once its cause is
    // mended: "makePayment" stays in sight and pressable.
    void aRefusalNeverHidesMakePayment()
    {
        openPayment();
        QCOMPARE(darkTextsIn(currentHeader()), QStringList());
        scene->click("makePaymentButton");
        QTRY_COMPARE(MessageBar::instance().text(), translate("selectOnePaymentOption"));
        QQuickItem* bar = scene->find("messageBar");
        QQuickItem* button = scene->find("makePaymentButton");
        QTRY_VERIFY(bar->isVisible());
        // Both areas are mapped to the scene because each item's own rectangle starts at 0,0;
        // compared unmapped, the two would overlap wherever the items stand.
        const QRectF barArea = bar->mapRectToScene(QRectF(0, 0, bar->width(), bar->height()));
        const QRectF buttonArea = button->mapRectToScene(QRectF(0, 0, button->width(), button->height()));
        QVERIFY(!barArea.intersects(buttonArea));
        // An item that accepts no mouse buttons leaves a tap to what lies beneath it. The child
        // count is pinned because an added child could take taps of its own.
        QVERIFY(!bar->acceptedMouseButtons() && bar->childItems().size() == 1);

        tick(0);
        QTRY_VERIFY(!MessageBar::instance().shown());
        QVERIFY(!bar->isVisible());

        // A ticked method without an amount brings the second refusal; 80 covers the total and
        // takes it away again.
        scene->click("makePaymentButton");
        QTRY_COMPARE(MessageBar::instance().text(), translate("tenderedAmountLessThanAmt"));
        typeAmount(0, "80");
        QTRY_VERIFY(!MessageBar::instance().shown());
    }

    // The checks run in a fixed order: a method, then enough money, then a customer. Each step
    // mends one cause, so the next message shows which check comes after it. 79.99 is one cent
    // short of 80.00 and must still be refused.
    void refusalsComeInOrder()
    {
        openPayment();
        expectRefusal("selectOnePaymentOption");
        tick(1);
        expectRefusal("tenderedAmountLessThanAmt");
        typeAmount(1, "79.99");
        expectRefusal("tenderedAmountLessThanAmt");
        typeAmount(1, "80");

        // Leaving the customer selection without a choice leaves the sale without a customer.
        scene->click("paymentChangeCustomer");
        QVERIFY(AppScene::waitForPage("customerSelectionPage"));
        scene->click("customerBackButton");
        QVERIFY(AppScene::waitForPage("paymentSelectionPage"));
        // Without a customer the label falls back to the plain word. The amount typed before the
        // detour still counts, or the refusal below would be about the money and not the customer.
        QTRY_COMPARE(text("paymentCustomerName"), translate("customer"));
        expectRefusal("pleaseSelectCustomer");
    }

    // Cash 50 and Card 30 for 80.00: the order is made, the confirmation names it, and a new order
    // starts from a dashboard that nothing lies below.
    void paidSaleEndsOnTheConfirmation()
    {
        openPayment();
        tick(0);
        typeAmount(0, "50");
        tick(1);
        typeAmount(1, "30");
        QTRY_COMPARE(text("paymentPaid"), QString("$80.00"));
        QCOMPARE(text("paymentReturn"), QString("$0.00"));
        // A tile shows what is left after its own amount and those of the tiles above it: 80 - 50
        // = 30 under Cash, then 30 - 30 = 0 under Card.
        QCOMPARE(text("paymentChange_0"), QString("$30.00"));
        QCOMPARE(text("paymentChange_1"), QString("$0.00"));

        scene->click("makePaymentButton");
        QVERIFY(AppScene::waitForPage("orderConfirmPage"));
        QCOMPARE(text("confirmCustomer"), translate("customer") + " : Ada Lovelace");
        // Just the beginning of the order number is compared; the part after "0007-012-" is left
        // open, and a failure prints the whole text.
        QVERIFY2(text("confirmOrder").startsWith(translate("orderId") + ": kest 0007-012-"),
                 qPrintable(text("confirmOrder")));
        QCOMPARE(text("confirmCashier"), QString());
        QVERIFY(!scene->shown("confirmOfflineNote"));
        // Exactly one order at the server: the sale was uploaded, and not twice.
        QCOMPARE(fixture->server->state().recorder.orders().size(), std::size_t(1));
        QCOMPARE(CartCountNotifier::instance().count(), 0);

        // The receipt page lies on top of the confirmation, so going back must lead there and not
        // to the paid cart.
        scene->click("invoiceButton");
        QVERIFY(AppScene::waitForPage("invoicePrintPage"));
        QTRY_VERIFY(scene->shown("invoicePreview"));
        scene->click("invoiceBackButton");
        QVERIFY(AppScene::waitForPage("orderConfirmPage"));

        scene->click("newOrderButton");
        QVERIFY(AppScene::waitForPage("dashboardPage"));
        // A depth of 1 means the finished sale's pages are gone from the stack, so no way back
        // leads into them.
        QCOMPARE(Navigator::instance().depth(), 1);
    }

    // Whatever goes wrong with the upload, the sale is kept as an offline order and ends on the
    // confirmation; the back office has not taken it.
    void uploadFailureKeepsTheSaleOffline_data()
    {
        // Each row names a way for the server to fail and runs the test below once, with its own
        // init() and cleanup().
        QTest::addColumn<QString>("mode");
        QTest::newRow("refused") << "refused";
        QTest::newRow("status 500") << "status500";
        QTest::newRow("not JSON") << "html";
        QTest::newRow("dropped") << "drop";
    }

    void uploadFailureKeepsTheSaleOffline()
    {
        QFETCH(QString, mode);
        // Only this sale's own upload: a catch-up would upload it again behind the test's back.
        OrderUploader::instance().holdCatchUp(true);
        // The uploader outlives the test, so the hold is released on each way out, including the
        // early return of a failed check.
        const auto release = qScopeGuard([] { OrderUploader::instance().holdCatchUp(false); });
        // Counted beforehand, so the test asks for one order more and does not rely on an empty
        // table.
        const std::size_t before = MyDatabase::db().getOrders().result().size();
        openPayment();
        // Set once the page stands, so the start of the application still meets a working server.
        fixture->fail("orderSync", mode.toLatin1().constData());
        tick(0);
        typeAmount(0, "80");
        QTRY_COMPARE(text("paymentPaid"), QString("$80.00"));
        scene->click("makePaymentButton");
        QVERIFY(AppScene::waitForPage("orderConfirmPage"));
        QCOMPARE(fixture->server->state().recorder.orders().size(), std::size_t(0));
        const std::vector<StoredOrder> stored = MyDatabase::db().getOrders().result();
        QCOMPARE(stored.size(), before + 1);
        // The new order is expected last in the list. It must carry "unsync", which marks it as
        // not yet taken by the back office, while the cart is emptied as after an uploaded sale.
        QCOMPARE(stored.back().order.sync_status, std::optional<std::string>("unsync"));
        QCOMPARE(CartCountNotifier::instance().count(), 0);
    }

    // A store that cannot record the sale (a full disk, here a refusing trigger): nothing is sent,
    // the cart stays, and the cashier is told on the payment page.
    void saleTheStoreCannotRecord()
    {
        // A second connection to the application's own database file. A trigger belongs to the
        // schema in that file, so it also stops inserts made through the application's connection.
        sqlite3* raw = nullptr;
        QCOMPARE(sqlite3_open(MyDatabase::db().filePath().toUtf8().constData(), &raw), SQLITE_OK);
        // Drops the trigger before closing, also when a check fails early. IF EXISTS covers the
        // case where it was never created.
        const auto closeRaw = qScopeGuard([raw] {
            sqlite3_exec(raw, "DROP TRIGGER IF EXISTS full", nullptr, nullptr, nullptr);
            sqlite3_close(raw);
        });
        // BEFORE INSERT with RAISE(FAIL) ends the statement with an error before the order's row
        // is written.
        QCOMPARE(sqlite3_exec(raw, "CREATE TRIGGER full BEFORE INSERT ON orders BEGIN "
                                   "SELECT RAISE(FAIL, 'database or disk is full'); END",
                              nullptr, nullptr, nullptr),
                 SQLITE_OK);
        openPayment();
        tick(0);
        typeAmount(0, "80");
        QTRY_COMPARE(text("paymentPaid"), QString("$80.00"));
        scene->click("makePaymentButton");
        QTRY_COMPARE(MessageBar::instance().text(),
                     QString("The sale could not be saved. The cart is kept; please try again."));
        QCOMPARE(MessageBar::instance().kind(), MessageBar::Kind::Error);
        QCOMPARE(Navigator::instance().currentItem()->objectName(), QString("paymentSelectionPage"));
        // The cart must survive both in memory and in the database, and the server must have seen
        // no order: the sale is stored before anything is sent.
        QCOMPARE(CartCountNotifier::instance().count(), 2);
        QCOMPARE(MyDatabase::db().getCartProducts().result().size(), std::size_t(2));
        QCOMPARE(fixture->server->state().recorder.orders().size(), std::size_t(0));
    }

    // Cash 50 and Card 30 for 77.98: under Cash what is still due, under Card the change to give; the
    // confirmation shows both figures large, and the order sent carries the same cents.
    void tilesShowWhatIsDueThenTheChange()
    {
        // Replaces the fixture's cart with 2 x 25 + 27.98 = 77.98. The customer is set again
        // because a sale without one is refused.
        CartCountNotifier& cart = CartCountNotifier::instance();
        cart.removeList();
        cart.addToCart(SaleFixture::product(101, "Tea", "20", "25", std::nullopt), false);
        cart.addToCart(SaleFixture::product(101, "Tea", "20", "25", std::nullopt), false);
        cart.addToCart(SaleFixture::product(103, "Fresh Coffee Beans", "22.38", "27.98", std::nullopt),
                       false);
        Customer customer;
        customer.id = 41;
        customer.name = "Ada Lovelace";
        cart.setCustomer(customer);
        openPayment();
        QCOMPARE(text("paymentTotal"), QString("$77.98"));

        tick(0);
        typeAmount(0, "50");
        QTRY_COMPARE(text("paymentChange_0"), QString("$27.98"));
        QCOMPARE(text("paymentChangeLabel_0"), translate("stillDue"));
        tick(1);
        QTRY_VERIFY(scene->shown("paymentDetails_1"));
        QCOMPARE(text("paymentChangeLabel_1"), translate("stillDue"));
        // A tile just opened has no amount yet and shows what the tiles above leave: 77.98 - 50 =
        // 27.98. Typing 30 there turns it into 30 - 27.98 = 2.02 of change, while the Cash tile
        // keeps its figure.
        QCOMPARE(text("paymentChange_1"), QString("$27.98"));
        typeAmount(1, "30");
        QTRY_COMPARE(text("paymentChange_1"), QString("$2.02"));
        QCOMPARE(text("paymentChangeLabel_1"), translate("change"));
        QCOMPARE(text("paymentChange_0"), QString("$27.98"));
        QCOMPARE(text("paymentPaid"), QString("$80.00"));
        QCOMPARE(text("paymentReturn"), QString("$2.02"));

        scene->click("makePaymentButton");
        QVERIFY(AppScene::waitForPage("orderConfirmPage"));
        QCOMPARE(text("confirmPaid"), QString("$80.00"));
        QCOMPARE(text("confirmChange"), QString("$2.02"));
        const auto received = fixture->server->state().recorder.orders();
        QCOMPARE(received.size(), std::size_t(1));
        // The order is searched as text, so the form of each figure counts too: the total goes out
        // as a string, the paid and returned amounts as numbers.
        const std::string sent = json::toText(received[0]);
        for (const char* figure :
             {R"("amount_total":"77.98")", R"("amount_paid":80.0)", R"("amount_return":2.02)"})
            QVERIFY2(sent.find(figure) != std::string::npos, sent.c_str());
    }

    // 80.00 paid with 100: the one tile and the confirmation show the change of 20.00.
    void overpaidWithOneMethod()
    {
        openPayment();
        tick(0);
        typeAmount(0, "100");
        QTRY_COMPARE(text("paymentChange_0"), QString("$20.00"));
        scene->click("makePaymentButton");
        QVERIFY(AppScene::waitForPage("orderConfirmPage"));
        QCOMPARE(text("confirmPaid"), QString("$100.00"));
        QCOMPARE(text("confirmChange"), QString("$20.00"));
    }

    // With every line at 100 % off the total is 0: a ticked method without amount is enough.
    void zeroTotalNeedsNoAmount()
    {
        // Done before the page opens, so it starts with the discounted lines. Each line is changed
        // through its reference and then handed back to the cart to take effect.
        for (const ProductRef& line : CartCountNotifier::instance().products()) {
            line->discount = "100";
            CartCountNotifier::instance().updateCartProduct(line);
        }
        openPayment();
        QCOMPARE(text("paymentTotal"), QString("$0.00"));
        tick(2);
        // No amount is typed: nothing paid is not less than a total of 0, so the check for too
        // little money lets it pass.
        scene->click("makePaymentButton");
        QVERIFY(AppScene::waitForPage("orderConfirmPage"));
    }

    // With the back office away the confirmation says the sale waits on this till.
    void offlineSaleSaysItIsKeptOnTheTill()
    {
        openPayment();
        // The server goes away after the page has opened, so the start runs online and the upload
        // alone finds nobody.
        fixture->server.reset();
        tick(0);
        typeAmount(0, "80");
        scene->click("makePaymentButton");
        QVERIFY(AppScene::waitForPage("orderConfirmPage"));
        QTRY_VERIFY(scene->shown("confirmOfflineNote"));
        QCOMPARE(text("confirmOfflineNote"),
                 QString("The back office did not answer: this sale is saved on this till and will be sent "
                         "when the back office answers."));
        QCOMPARE(text("confirmCustomer"), translate("customer") + " : Ada Lovelace");
    }
};

// The class with Q_OBJECT stands in a .cpp file, so its generated moc code has to be included
// below for the program to link.
QTEST_MAIN(TestPaymentScreen)
#include "test_payment_screen.moc"
