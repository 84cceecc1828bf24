/*
 * Drives the real cart page with mouse clicks and compares what it shows with the cart and the
 * database table. Each test gets a new SessionFixture with its data folder, then an AppScene that
 * runs the application on it. openCart starts the app, fills the cart and pushes the page, after
 * which tap and find work by object name. The cart, navigator, currency and message bar are
 * singletons, so openCart sets them to a known state. Changes on the page may arrive later than
 * the click, hence the many QTRY checks.
 */
#include <QQuickItem>
#include <QQuickStyle>
#include <QTest>

#include <memory>

#include "../app_scene.h"
#include "customWidgets/message_bar.h"
#include "customWidgets/navigator.h"
#include "customWidgets/tr.h"
#include "sample_product.h"
#include "screens/common/pages.h"
#include "screens/login/login_key.h"
#include "session_fixture.h"
#include "state/cart_count_notifier.h"
#include "state/run_currency.h"
#include "storage/database/my_database.h"

namespace {

ProductRef makeLine(std::int64_t id, std::int64_t quantity)
{
    ProductRef line = sampleProductRef(id);
    line->unit_count = quantity;
    line->uom_name = "Units";
    return line;
}

} // namespace

// The real cart page offscreen, pushed over the running application and driven by taps.
class TestCartScreen : public QObject {
    Q_OBJECT

    std::unique_ptr<SessionFixture> fixture;
    // Declared after the fixture and so destroyed before it, as in cleanup: the running
    // application uses the fixture's data folder.
    std::unique_ptr<AppScene> scene;

    // The application as it starts, up to its first page.
    void startApp(int width, int height, const char* firstPage)
    {
        scene = std::make_unique<AppScene>();
        QVERIFY(scene->start(fixture->dataDir.path(), width, height, firstPage));
    }

    static void fillCart(std::initializer_list<ProductRef> lines)
    {
        CartCountNotifier& cart = CartCountNotifier::instance();
        // Waits until the cart has loaded before emptying it, so that the lines of the test are
        // not mixed with a load still under way.
        QTRY_VERIFY(cart.loaded());
        cart.removeList();
        for (const ProductRef& line : lines)
            cart.addToCart(line, true);
    }

    // The cart page over the login page, with the given lines.
    void openCart(int width, int height, std::initializer_list<ProductRef> lines)
    {
        startApp(width, height, "loginPage");
        fillCart(lines);
        // Fixes the format of the amounts, such as "$30.00", that the tests compare.
        RunCurrency::instance().set(QStringLiteral("$"), QStringLiteral("before"));
        MessageBar::instance().hide();
        QVERIFY(Navigator::instance().push(Pages::Cart));
        waitForPage("cartPage");
    }

    static void waitForPage(const char* name) { QVERIFY2(AppScene::waitForPage(name), name); }

    QQuickItem* find(const QString& name) const { return scene->find(name); }

    void tap(const QString& name) { scene->click(name); }

    void tapAll(const QString& names)
    {
        // The names are separated by single spaces and clicked in order. Each must be visible when
        // its turn comes, since click checks that first.
        for (const QString& name : names.split(' '))
            tap(name);
    }

private slots:
    // The style has to be chosen before any QML that uses Qt Quick Controls is loaded, so it is
    // set once, ahead of all tests.
    void initTestCase() { QQuickStyle::setStyle(QStringLiteral("Material")); }

    void init() { fixture = std::make_unique<SessionFixture>(); }

    void cleanup()
    {
        // The application goes first, as its data folder belongs to the fixture.
        scene.reset();
        fixture.reset();
    }

    void keypadEditsTheSelectedLine()
    {
        openCart(600, 900, {makeLine(1, 3), makeLine(2, 4)});
        QVERIFY(find("cartBackButton")->isVisible());
        // The text is quantity * price/unit. The amount below is 3 x 10, before taxes.
        QCOMPARE(textOf(find("cartLineQuantity_0")), QString("3 * 10/Units"));
        QCOMPARE(textOf(find("cartLineAmount_0")), QString("$30.00"));
        QVERIFY(find("cartScanButton")->isVisible());
        QVERIFY(find("cartHoldButton")->isVisible());

        // No line was tapped: the first one is selected when the page opens, and the 5 replaces
        // its 3 before the 2 is appended.
        tapAll("key_5 key_2");
        QTRY_COMPARE(textOf(find("cartLineQuantity_0")), QString("52 * 10/Units"));
        tap("cartLine_1");
        // The scan button disappears once the tap on the line has been handled, so the keys that
        // follow reach the second line.
        QTRY_VERIFY(!find("cartScanButton")->isVisible());
        // A tap starts a fresh entry: the first key replaces the 4.
        tapAll("key_4 key_1");
        QTRY_COMPARE(textOf(find("cartLineQuantity_1")), QString("41 * 10/Units"));

        // 52 x 11.5 + 41 x 11.5, and the taxes 0.15 x 10 x 93.
        const QString total = Tr::instance().text("total");
        // The blanks belong to the expected text: two after the colon of the total, one after that
        // of the taxes.
        QCOMPARE(textOf(find("cartTotal")), total + ":  1069.50");
        QVERIFY(find("cartTaxes")->isVisible());
        // The total area stands at the right edge, 8 in.
        for (const char* row : {"cartTotal", "cartTaxes"}) {
            QQuickItem* label = find(row);
            // The label's right edge in window coordinates: 592 in a window 600 wide.
            QCOMPARE(label->mapToScene(QPointF(label->width(), 0)).x(), 600.0 - 8);
            QCOMPARE(label->property("horizontalAlignment").toInt(), int(Qt::AlignRight));
        }
        QCOMPARE(textOf(find("cartTaxes")), Tr::instance().text("taxes") + ": 139.50");

        tap("mode_disc");
        QTRY_COMPARE(find("mode_disc")->property("filled").toBool(), true);
        // The point key is labelled only where decimals make sense. Back in quantity mode its text
        // is empty again.
        QCOMPARE(textOf(find("key_point")), QString("."));
        tapAll("key_1 key_0");
        QTRY_COMPARE(textOf(find("cartLineDiscount_1")), QString("with 10%"));
        // 41 x 10 is 410, and 10% off leaves 369. The discount goes to the selected second line,
        // so the first one shows none.
        QCOMPARE(textOf(find("cartLineAmount_1")), QString("$369.00"));
        QCOMPARE(textOf(find("cartLineDiscount_0")), QString());

        tap("mode_qty");
        QTRY_COMPARE(textOf(find("key_point")), QString());

        // The table holds what the page shows.
        auto saved = MyDatabase::db().getCartProducts();
        // The query returns a future, so its result may be read only after this wait. Index 1 is
        // the second line, and its discount is stored as text.
        saved.waitForFinished();
        QCOMPARE(saved.result().at(1).unit_count, std::int64_t(41));
        QCOMPARE(saved.result().at(1).discount, std::optional<std::string>("10"));
    }

    // "del" empties the quantity, then takes the line away; the point starts the decimals of a price.
    void deleteAndPointKeys()
    {
        openCart(600, 900, {makeLine(1, 3), makeLine(2, 4)});
        tap("key_del");
        // The first press only empties the 3, and the line stays with quantity 0 until the second
        // press.
        QTRY_COMPARE(textOf(find("cartLineQuantity_0")), QString("0 * 10/Units"));
        tap("key_del");
        QTRY_COMPARE(CartCountNotifier::instance().count(), 1);
        QCOMPARE(CartCountNotifier::instance().products().front()->id, std::optional<std::int64_t>(2));
        // The remaining line moves up to index 0 and keeps its quantity 4.
        QTRY_COMPARE(textOf(find("cartLineQuantity_0")), QString("4 * 10/Units"));
        auto saved = MyDatabase::db().getCartProducts();
        saved.waitForFinished();
        QCOMPARE(saved.result().size(), std::size_t(1));

        // Works on the line left over without tapping it, so the selection must have moved there.
        // The keys 1, point, 5 give 1.50, and 4 x 1.50 is 6.00.
        tapAll("mode_price key_1 key_point key_5");
        QTRY_COMPARE(textOf(find("cartLineQuantity_0")), QString("4 * 1.50/Units"));
        QCOMPARE(textOf(find("cartLineAmount_0")), QString("$6.00"));
    }

    // "back" returns to the page below; "close" opens the cash closing of the shop.
    void backAndClose()
    {
        MySharedPref prefs;
        // The key is saved but setIsLoggedIn is left out, so the app still starts on the login
        // page that openCart waits for.
        prefs.setLoginKey(makeLoginKey("demo", "demo"));
        prefs.setConfigId(1);
        openCart(600, 900, {makeLine(1, 1)});
        tap("cartBackButton");
        waitForPage("loginPage");
        // Going back must leave the cart as it was.
        QCOMPARE(CartCountNotifier::instance().count(), 1);

        QVERIFY(Navigator::instance().push(Pages::Cart));
        waitForPage("cartPage");
        tap("cartCloseButton");
        waitForPage("closingBalancePage");
        QTRY_VERIFY(shown(find("closeSessionButton")));
    }

    // Add A, press 2, add B, press 5: A is 2 and B is 5, in the tablet layout as on the page.
    void keypadEditsTheLineJustAdded_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("page") << 600 << 900;
        QTest::newRow("tablet") << 1000 << 700;
    }

    void keypadEditsTheLineJustAdded()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        openCart(width, height, {});
        CartCountNotifier& cart = CartCountNotifier::instance();
        cart.addToCart(makeLine(1, 1), false);
        // Waits for the new line to be drawn before pressing a key meant for it.
        QTRY_VERIFY(find("cartLine_0"));
        tap("key_2");
        cart.addToCart(makeLine(2, 1), false);
        QTRY_VERIFY(find("cartLine_1"));
        // Adding a line selects it and starts a fresh entry, so the 5 replaces the second line's 1
        // and leaves the first at 2.
        tap("key_5");
        QTRY_COMPARE(textOf(find("cartLineQuantity_1")), QString("5 * 10/Units"));
        QCOMPARE(textOf(find("cartLineQuantity_0")), QString("2 * 10/Units"));
        // A tapped line of quantity 2 takes 7 as 7, not 27.
        tapAll("cartLine_0 key_7");
        QTRY_COMPARE(textOf(find("cartLineQuantity_0")), QString("7 * 10/Units"));
    }

    void customerAndPaymentButtons()
    {
        Customer ada;
        ada.id = 41;
        ada.name = "Ada Lovelace";
        std::vector<Customer> customers{ada};
        openCart(600, 900, {makeLine(1, 2)});
        // The rows must be in the table before the selection page is opened to list them.
        MyDatabase::db().insertCustomers(customers).waitForFinished();

        // Holding and paying both want a customer first.
        tap("cartHoldButton");
        QTRY_COMPARE(MessageBar::instance().text(), Tr::instance().text("pleaseSelectCustomer"));
        MessageBar::instance().hide();
        tap("paymentButton");
        QTRY_COMPARE(MessageBar::instance().text(), Tr::instance().text("pleaseSelectCustomer"));
        QCOMPARE(textOf(find("customerButton")), Tr::instance().text("customer"));

        tap("customerButton");
        waitForPage("customerSelectionPage");
        QTRY_VERIFY(find("customerRow_0"));
        tap("customerRow_0");
        tap("customerDoneButton");
        waitForPage("cartPage");
        QTRY_COMPARE(textOf(find("customerButton")), QString("Ada Lovelace"));
        QCOMPARE(CartCountNotifier::instance().customer()->id, std::optional<std::int64_t>(41));

        tap("paymentButton");
        waitForPage("paymentSelectionPage");
        QTRY_COMPARE(textOf(find("paymentCustomerName")), QString("Ada Lovelace"));
        // 2 x 10 plus 15% taxes is 23.00.
        QCOMPARE(textOf(find("paymentBarTotal")), QString("$23.00"));
        tap("paymentCloseButton");
        waitForPage("cartPage");

        // Leaving the selection without a choice clears the customer.
        tap("customerButton");
        waitForPage("customerSelectionPage");
        tap("customerBackButton");
        waitForPage("cartPage");
        QVERIFY(!CartCountNotifier::instance().hasCustomer());
        QTRY_COMPARE(textOf(find("customerButton")), Tr::instance().text("customer"));
    }

    // The portrait page stands over the dashboard, which asks whether to hold the cart.
    void holdFromThePageOverTheDashboard()
    {
        MySharedPref prefs;
        prefs.setLoginKey(makeLoginKey("demo", "demo"));
        // With key and flag both saved, the app skips the login page and starts on the shop
        // selection.
        prefs.setIsLoggedIn();
        prefs.setConfigId(1);
        startApp(600, 900, "shopSelectionPage");
        fillCart({makeLine(1, 2)});
        Customer ada;
        ada.name = "Ada";
        // Holding asks for a customer first, so one is set directly without going through the
        // selection page.
        CartCountNotifier::instance().setCustomer(ada);
        QVERIFY(Navigator::instance().replace(Pages::Dashboard));
        waitForPage("dashboardPage");

        tap("cartButton");
        waitForPage("cartPage");
        tap("cartHoldButton");
        // Looked up as a plain QObject under the stack view, because a dialog is not a QQuickItem
        // and find returns only items.
        auto* dialog = Navigator::instance().stackView()->findChild<QObject*>(QStringLiteral("holdDialog"));
        QVERIFY(dialog);
        // opened turns true after the opening transition, and only then is the button pressed.
        QTRY_VERIFY(dialog->property("opened").toBool());
        QVERIFY(dialog->property("visible").toBool());
        tap("holdDialogYes");
        QTRY_COMPARE(CartCountNotifier::instance().count(), 0);
    }

    void tabletLayoutDrawsTheBodyOnly()
    {
        openCart(1000, 700, {makeLine(1, 1)});
        QVERIFY(!find("cartBackButton")->isVisible());
        // The body takes 1000 / 2.3 of the width, about 434.8, and the button a quarter of that,
        // about 108.7. QCOMPARE allows for rounding in doubles.
        QCOMPARE(find("customerButton")->width(), 1000 / 2.3 / 4);
        // The 12.0 keeps the division real: about 58.33, where integers would give 58.
        QCOMPARE(find("key_1")->height(), 700 / 12.0);
    }
};

// Creates an application with GUI support, which the windows of these tests need even offscreen.
QTEST_MAIN(TestCartScreen)
#include "test_cart_screen.moc"
