/*
 * Drives the dashboard of the running application with taps and keys, then compares the outcome on
 * screen, in the state singletons, in the database and in the requests the fixture has seen. One
 * SessionFixture lasts for the whole class, while openDashboard builds an AppScene for each test
 * and cleanup destroys it. Database and singletons carry over between tests, so openDashboard
 * empties the cart and hides the message bar. Qt Test runs the slots in order of declaration,
 * which matters for the last one, as it deletes the catalogue.
 */
#include <QFont>
#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickStyle>
#include <QScopeGuard>
#include <QTest>

#include <memory>

#include "../app_scene.h"
#include "customWidgets/message_bar.h"
#include "customWidgets/navigator.h"
#include "customWidgets/tr.h"
#include "sample_product.h"
#include "screens/common/pages.h"
#include "screens/dashboard/selling_actions.h"
#include "screens/login/login_key.h"
#include "session_fixture.h"
#include "state/cart_count_notifier.h"
#include "state/category_provider.h"
#include "state/hold_cart_provider.h"
#include "state/order_provider.h"
#include "state/order_uploader.h"
#include "storage/database/my_database.h"

namespace {

constexpr const char* kKnownBarcode = "5901234123457";
constexpr const char* kScanFailure = "Something went wrong, please try again after some time";

// Category 3 is the id of "Drinks", stored in initTestCase. The cart lines of openDashboard are
// built here too, so they carry the same ids as the stored products.
Product catalogued(std::int64_t id, const char* barcode)
{
    Product product = sampleProduct(id);
    product.barcode = barcode;
    product.pos_categ_id = 3;
    return product;
}

} // namespace

// The real dashboard offscreen, put in place of the first page of the running application. The
// catalogue is stored before the start, so the products tab shows it without downloading.
class TestDashBoardScreen : public QObject {
    Q_OBJECT

    std::unique_ptr<SessionFixture> fixture;
    std::unique_ptr<AppScene> scene;

    // Signs in through the preferences before the start, fills the cart while the first page is
    // still up, and only then puts the dashboard in place. Each pair in lines is a product id and
    // a quantity: {{1, 5}} gives one line of product 1 with five units.
    void openDashboard(int width, int height,
                       std::initializer_list<std::pair<std::int64_t, std::int64_t>> lines)
    {
        MySharedPref prefs;
        prefs.setLoginKey(makeLoginKey("demo", "demo"));
        prefs.setIsLoggedIn();
        prefs.setConfigId(1);
        scene = std::make_unique<AppScene>();
        QVERIFY(scene->start(fixture->dataDir.path(), width, height, "shopSelectionPage"));

        CartCountNotifier& cart = CartCountNotifier::instance();
        // The data directory outlives each scene, so lines of an earlier test may be loaded from
        // it. Emptying the cart has to wait for that load, or the counts in the tests would not
        // start from the given lines.
        QTRY_VERIFY(cart.loaded());
        cart.removeList();
        for (const auto& [id, quantity] : lines) {
            auto line = std::make_shared<Product>(catalogued(id, ""));
            line->unit_count = quantity;
            cart.addToCart(line, true);
        }
        // The bar is shared by all tests; hiding it keeps an earlier message from being taken for
        // the result of the next step.
        MessageBar::instance().hide();
        QVERIFY(Navigator::instance().replace(Pages::Dashboard));
        waitForPage("dashboardPage");
    }

    // The QTest macros leave a function by a plain return when they fail, so the helpers that use
    // them return void.
    static void waitForPage(const char* name) { QVERIFY2(AppScene::waitForPage(name), name); }

    QQuickItem* find(const char* name) const { return scene->find(QString::fromLatin1(name)); }

    // Dialogs are popups: objects of the page rather than items of the tree.
    static QObject* popupNamed(const char* name)
    {
        // Searches the page on top of the navigator, so a dialog that belongs to a page beneath is
        // not found. Null then reads as not open in opened() and as closed in closed().
        QObject* page = Navigator::instance().currentItem();
        return page ? page->findChild<QObject*>(QString::fromLatin1(name)) : nullptr;
    }

    // The property turns true when the opening transition has ended, so a tap that follows meets
    // the dialog's buttons in their final place.
    static bool opened(const char* name)
    {
        QObject* popup = popupNamed(name);
        return popup && popup->property("opened").toBool();
    }

    // Closed to the end of its closing: until then it still takes the taps meant for the page.
    static bool closed(const char* name)
    {
        QObject* popup = popupNamed(name);
        return !popup || !popup->property("visible").toBool();
    }

    static QString title(const char* name)
    {
        QObject* popup = Navigator::instance().currentItem()->findChild<QObject*>(QString::fromLatin1(name));
        // The marker makes a failed comparison tell a missing dialog from one with an empty title.
        return popup ? popup->property("title").toString() : QStringLiteral("<missing>");
    }

    // The name is looked up again on every try, so the item may be created or become visible while
    // waiting.
    void tap(const char* name)
    {
        QTRY_VERIFY2(shown(find(name)), name);
        scene->click(find(name));
    }

    // Opens the scan dialog as the application does and types the code by hand. Keys go to the
    // item with focus, so typing waits for scanInput to have it. The closing is waited for to its
    // end, which leaves the page free for the next tap.
    void scan(const QString& typed)
    {
        SellingActions::instance().readQr();
        QTRY_VERIFY(shown(find("scanInput")));
        QTRY_VERIFY(find("scanInput")->hasActiveFocus());
        scene->type(typed);
        QTest::keyClick(scene->window.get(), Qt::Key_Return);
        QTRY_VERIFY(closed("scanDialog"));
    }

    // The colour of a delegate's or a button's text.
    QColor nameColour(const char* name) const
    {
        // The text is the control's contentItem. Without the item or its label the result is an
        // invalid colour, which equals none of the valid colours the tests expect.
        QQuickItem* item = find(name);
        QObject* label = item ? item->property("contentItem").value<QObject*>() : nullptr;
        return label ? label->property("color").value<QColor>() : QColor();
    }

    static std::size_t cartRows()
    {
        // Reads the stored cart rather than CartCountNotifier, so a test can check that the
        // database agrees with the cart in memory.
        auto rows = MyDatabase::db().getCartProducts();
        rows.waitForFinished();
        return rows.result().size();
    }

    // A scanner's keys and Enter arrive back to back; sent straight to the window, so that a slow build
    // rendering between QTest's keys cannot split them.
    void scannerBurst(const QString& code)
    {
        // sendEvent delivers the key before it returns, without a turn of the event loop in
        // between.
        const auto press = [&](int key, const QString& text) {
            QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
            QCoreApplication::sendEvent(scene->window.get(), &event);
        };
        // Qt::Key_0 to Qt::Key_9 are consecutive, so '5' gives Key_0 + 5, which is Key_5. The code
        // must consist of digits, as digitValue is -1 for other characters.
        for (const QChar digit : code)
            press(Qt::Key_0 + digit.digitValue(), QString(digit));
        press(Qt::Key_Return, QStringLiteral("\r"));
    }

private slots:
    void initTestCase()
    {
        QQuickStyle::setStyle(QStringLiteral("Material"));
        fixture = std::make_unique<SessionFixture>();
        std::vector<Product> products{catalogued(1, kKnownBarcode), catalogued(2, "96385074")};
        // Waits for the write to finish, as the tests expect to find these products when their
        // scene starts.
        MyDatabase::db().insertProducts(products).waitForFinished();
        Category drinks;
        drinks.id = 3;
        drinks.name = "Drinks";
        std::vector<Category> categories{drinks};
        MyDatabase::db().insertCategories(categories).waitForFinished();
    }

    void cleanup()
    {
        // Runs after every test, failed ones included. Without it the assignment in openDashboard
        // would build the new scene before dropping the old one, and two would exist at once.
        scene.reset();
    }

    void cleanupTestCase() { fixture.reset(); }

    void tabsChangeTitleAndActions()
    {
        openDashboard(800, 600, {});
        QCOMPARE(textOf(find("dashboardTitle")), QString("Velt Kestrun POS"));
        QVERIFY(shown(find("closeButton")));
        QVERIFY(shown(find("cartButton")));
        QVERIFY(!shown(find("logoutButton")));
        QCOMPARE(textOf(find("tab_2")), QString("Hold cart"));

        tap("tab_3");
        // Waiting for the title gives the tab change time to take effect; the buttons are then
        // checked once, without retries.
        QTRY_COMPARE(textOf(find("dashboardTitle")), QString());
        QVERIFY(shown(find("logoutButton")));
        for (const char* hidden : {"closeButton", "cartButton", "holdCartButton", "deleteHeldButton"})
            QVERIFY2(!shown(find(hidden)), hidden);
        QVERIFY(shown(find("moreTab")));
        QVERIFY(!shown(find("homeTab")));

        tap("tab_1");
        QTRY_COMPARE(textOf(find("dashboardTitle")), QString("Velt Kestrun POS"));
        // Unlike on tab_3, logoutButton is in the list too: this tab has the title but none of the
        // five actions.
        for (const char* hidden :
             {"closeButton", "logoutButton", "cartButton", "holdCartButton", "deleteHeldButton"})
            QVERIFY2(!shown(find(hidden)), hidden);

        tap("tab_0");
        QTRY_VERIFY(shown(find("homeTab")));
        QVERIFY(shown(find("closeButton")));
    }

    // Labels as written (not in the style's capitals), "close" legible on the title bar, and the
    // application's accent.
    void labelsAsWrittenInTheApplicationsColours()
    {
        openDashboard(800, 600, {});
        for (const char* name : {"tab_0", "closeButton"}) {
            QQuickItem* item = find(name);
            QVERIFY2(item, name);
            QCOMPARE(item->property("font").value<QFont>().capitalization(), QFont::MixedCase);
        }
        // An exact colour, so a label that took the style's own text colour would fail.
        QCOMPARE(nameColour("closeButton"), QColor(Qt::white));
        QCOMPARE(nameColour("tab_0"), QColor(0x03, 0xA6, 0x85));
    }

    void badgeCountsLinesAndOpensTheCart()
    {
        // Five units of one product make one line, so the badge reads 1. A second product below
        // makes it 2.
        openDashboard(800, 600, {{1, 5}});
        QCOMPARE(textOf(find("cartBadgeCount")), QString("1"));
        CartCountNotifier::instance().addToCart(std::make_shared<Product>(catalogued(2, "")), false);
        QTRY_COMPARE(textOf(find("cartBadgeCount")), QString("2"));

        tap("cartButton");
        waitForPage("cartPage");
        // The cart page is pushed on top of the dashboard, which stays alive at depth 1.
        QCOMPARE(Navigator::instance().depth(), 2);

        // The dashboard beneath hosts the scan that the cart page starts.
        tap("cartScanButton");
        QTRY_VERIFY(shown(find("scanInput")));
        QTRY_VERIFY(find("scanInput")->hasActiveFocus());
        scene->type(QString::fromLatin1(kKnownBarcode));
        QTest::keyClick(scene->window.get(), Qt::Key_Return);
        // The scanned product is already in the cart with 5 units, so its line grows to 6 and the
        // number of lines stays 2.
        QTRY_COMPARE(CartCountNotifier::instance().products().front()->unit_count, std::int64_t(6));
        QCOMPARE(CartCountNotifier::instance().count(), 2);
        // closed() would search the cart page on top, while the dialog belongs to the dashboard,
        // so the wait is for the input itself.
        QTRY_VERIFY(!shown(find("scanInput")));
    }

    void tabletHoldIcon()
    {
        openDashboard(1280, 800, {{1, 2}});
        // At this width the cart is beside the grid and needs no button to open it.
        QVERIFY(!shown(find("cartButton")));
        tap("holdCartButton");
        // Holding needs a customer: without one there is an error message, no dialog opens and the
        // cart keeps its line.
        QTRY_COMPARE(MessageBar::instance().text(), QString("Please select a customer"));
        QCOMPARE(MessageBar::instance().kind(), MessageBar::Kind::Error);
        QVERIFY(!opened("holdDialog"));
        QCOMPARE(CartCountNotifier::instance().count(), 1);

        Customer ada;
        ada.id = 41;
        ada.name = "Ada";
        CartCountNotifier::instance().setCustomer(ada);
        tap("holdCartButton");
        QTRY_VERIFY(opened("holdDialog"));
        QCOMPARE(title("holdDialog"), QString("Hold cart"));
        // "cancel" holds nothing.
        tap("holdDialogCancel");
        // The dialog must be gone before holdCartButton is tapped again, as it takes the taps
        // while it closes.
        QTRY_VERIFY(closed("holdDialog"));
        QCOMPARE(CartCountNotifier::instance().count(), 1);
        QCOMPARE(cartRows(), std::size_t(1));

        tap("holdCartButton");
        QTRY_VERIFY(opened("holdDialog"));
        tap("holdDialogYes");
        QTRY_COMPARE(CartCountNotifier::instance().count(), 0);
        QTRY_VERIFY(!shown(find("holdCartButton")));
        // Holding moves the cart: the entry in the database carries the customer's name, and the
        // rows of the current cart are gone.
        auto held = MyDatabase::db().getHoldCarts();
        held.waitForFinished();
        QCOMPARE(held.result().back().cart.customer->name.value(), std::string("Ada"));
        QCOMPARE(cartRows(), std::size_t(0));
        // The held-carts count follows at once, not at the next start.
        QTRY_COMPARE(HoldCartProvider::instance().count(), static_cast<int>(held.result().size()));
    }

    // "close" fetches the session's figures and opens the closing screen with them.
    void closeOpensTheCashClosing()
    {
        openDashboard(800, 600, {});
        tap("closeButton");
        waitForPage("closingBalancePage");
        QCOMPARE(Navigator::instance().depth(), 2);
        QTRY_VERIFY(shown(find("closeSessionButton")));
        // Exactly one request: opening the closing screen must not ask for the figures a second
        // time.
        QCOMPARE(fixture->targetsOf("/kestrun/pos/1/cashClose").size(), qsizetype(1));
    }

    void drawerSelectsACategory()
    {
        openDashboard(800, 600, {});
        // The selection lives in a singleton that outlasts the scene. It is set to 0, "All
        // Products", before and after, so neither this test nor a later one starts with a category
        // chosen elsewhere.
        CategoryProvider::instance().setSelected(0);
        // The tab bar shows the accent of the application on its current tab.
        const QColor accent = nameColour("tab_0");
        // The checks below tell the selected entry from the others by accent against black, which
        // works only if the two differ.
        QVERIFY(accent != QColor(Qt::black));
        tap("menuButton");
        QTRY_VERIFY(shown(find("drawerHeading")));
        QCOMPARE(textOf(find("drawerHeading")), QString("Categories"));
        QCOMPARE(textOf(find("drawerCategory_0")), QString("All Products"));
        QCOMPARE(textOf(find("drawerCategory_1")), QString("Drinks"));
        QCOMPARE(nameColour("drawerCategory_0"), accent);
        QCOMPARE(nameColour("drawerCategory_1"), QColor(Qt::black));
        tap("drawerCategory_1");
        QTRY_VERIFY(!shown(find("categoryDrawer")));
        // This is the position in the drawer, not the category's id: "Drinks" is entry 1 and has
        // id 3.
        QCOMPARE(CategoryProvider::instance().selectedCategory(), 1);
        tap("menuButton");
        // On reopening, the accent has moved to the chosen entry and the first one is black.
        QTRY_COMPARE(nameColour("drawerCategory_1"), accent);
        QCOMPARE(nameColour("drawerCategory_0"), QColor(Qt::black));
        CategoryProvider::instance().setSelected(0);
    }

    void logoutKeepsTheCart()
    {
        openDashboard(800, 600, {{1, 3}});
        tap("tab_3");
        tap("logoutButton");
        QTRY_VERIFY(shown(find("logoutDialogYes")));
        QCOMPARE(title("logoutDialog"), QString("Logout"));
        QCOMPARE(textOf(find("logoutDialogText")), QString("Do you want to logout from the app?"));
        QCOMPARE(textOf(find("logoutDialogCancel")), QString("Cancel"));
        QCOMPARE(textOf(find("logoutDialogYes")), QString("Yes"));
        QCOMPARE(find("logoutDialogYes")->property("font").value<QFont>().capitalization(), QFont::MixedCase);

        tap("logoutDialogCancel");
        // Waits for the end of the closing, since the next tap goes to logoutButton on the page
        // below the dialog.
        QTRY_VERIFY(closed("logoutDialog"));
        QCOMPARE(currentPageName(), QString("dashboardPage"));

        tap("logoutButton");
        tap("logoutDialogYes");
        waitForPage("loginPage");
        // Depth 1 means that no dashboard is left beneath the login page to go back to.
        QCOMPARE(Navigator::instance().depth(), 1);
        QCOMPARE(MySharedPref().isLoggedIn(), false);
        // The three units are one line, so both the cart in memory and the stored rows must count
        // 1.
        QCOMPARE(CartCountNotifier::instance().count(), 1);
        QCOMPARE(cartRows(), std::size_t(1));
    }

    // Orders still offline are named in the question: they stay on the till after the logout.
    void logoutWarnsOfOfflineOrders()
    {
        // Kept offline for the test: a catch-up would upload them.
        OrderUploader::instance().holdCatchUp(true);
        // A guard, because a failing check returns from the test early, and the uploader is shared
        // with the tests that follow.
        const auto release = qScopeGuard([] { OrderUploader::instance().holdCatchUp(false); });
        // The name and the "unsync" state are each given twice, as arguments of their own and
        // inside the JSON, and the two agree.
        for (const char* name : {"Order 00001-001-0901", "Order 00001-001-0902"})
            MyDatabase::db()
                .insertOrder(name, "1714730400000000", "unsync",
                             std::string("{\"orders\":[{\"name\":\"") + name + "\"}],\"sync_status\":\"unsync\"}")
                .waitForFinished();
        // The orders were written straight to the database, so the provider has to read them
        // again. The count must be exactly 2, as it appears in the question below; an offline
        // order left by an earlier test would break both checks.
        OrderProvider::instance().fetchOrderFromDatabase();
        QTRY_COMPARE(OrderProvider::instance().offlineCount(), 2);
        openDashboard(800, 600, {});
        tap("tab_3");
        tap("logoutButton");
        QTRY_VERIFY(shown(find("logoutDialogText")));
        QCOMPARE(textOf(find("logoutDialogText")),
                 QString("Do you want to logout from the app?\n\n2 orders are not uploaded yet. They stay on this "
                         "till and are uploaded after the next sign-in."));
        tap("logoutDialogCancel");
        QTRY_VERIFY(closed("logoutDialog"));
        QCOMPARE(currentPageName(), QString("dashboardPage"));
    }

    void scanning()
    {
        openDashboard(800, 600, {});

        // Neither of the two stored products has this barcode.
        scan("00000000");
        QTRY_COMPARE(MessageBar::instance().text(), Tr::instance().text("barcodeNotInCatalogue"));
        QCOMPARE(MessageBar::instance().kind(), MessageBar::Kind::Error);
        QCOMPARE(CartCountNotifier::instance().count(), 0);

        // Clears the error of the first scan, so the check after the cancel proves that cancelling
        // shows no message of its own.
        MessageBar::instance().hide();
        SellingActions::instance().readQr();
        tap("scanCancel");
        QTRY_VERIFY(closed("scanDialog"));
        QCOMPARE(MessageBar::instance().shown(), false);

        scan(QString::fromLatin1(kKnownBarcode));
        QTRY_COMPARE(CartCountNotifier::instance().count(), 1);
        // The id shows that the barcode led to the right product, not just to some line.
        QCOMPARE(CartCountNotifier::instance().products().front()->id.value(), std::int64_t(1));
        QCOMPARE(MessageBar::instance().shown(), false);
        QTRY_COMPARE(textOf(find("cartBadgeCount")), QString("1"));
    }

    // A keyboard scanner on the dashboard, with no text field focused: a burst ending in Enter adds
    // the product; an unknown code says so; a person's slow keys are no scan.
    void keyboardScannerOnTheDashboard()
    {
        // The wide window has the cart beside the grid, so the added line can be seen without
        // leaving the dashboard.
        openDashboard(1280, 800, {});
        QWindow* window = scene->window.get();
        scannerBurst(QString::fromLatin1(kKnownBarcode));
        QTRY_COMPARE(CartCountNotifier::instance().count(), 1);
        QCOMPARE(CartCountNotifier::instance().products().front()->id.value(), std::int64_t(1));
        QTRY_VERIFY(shown(find("cartLine_0")));

        // Hidden first, so that the wait below ends on the message for the unknown code.
        MessageBar::instance().hide();
        scannerBurst(QStringLiteral("77777777"));
        QTRY_VERIFY(MessageBar::instance().shown());
        QCOMPARE(MessageBar::instance().text(), Tr::instance().text("barcodeNotInCatalogue"));
        QCOMPARE(CartCountNotifier::instance().count(), 1);

        MessageBar::instance().hide();
        // This is the barcode of product 2, so it would add a line if the keys were taken for a
        // scan. With 120 ms after each key the eight digits take about a second.
        for (const QChar digit : QStringLiteral("96385074")) {
            QTest::keyClick(window, digit.toLatin1());
            QTest::qWait(120);
        }
        QTest::keyClick(window, Qt::Key_Return);
        // Nothing is expected to happen, so there is no condition to wait for. The pause gives a
        // late scan time to show up before the cart and the bar are checked.
        QTest::qWait(300);
        QCOMPARE(CartCountNotifier::instance().count(), 1);
        QVERIFY(!MessageBar::instance().shown());
    }

    // Last: it replaces the stored catalogue by the demo back office's. A failing page keeps the grid
    // and the cart beside it on screen, with the failure and its retry in a bar.
    void failingPageKeepsGridAndCart()
    {
        // With the stored products gone, the dashboard has to download the catalogue and so meets
        // the failure set below.
        MyDatabase::db().deleteProduct().waitForFinished();
        POSConfig shop;
        shop.id = 1;
        shop.name = "Kestrun";
        MySharedPref().saveShopNameAndId(shop);
        // Set before the dashboard opens, so that it is in place when the download begins.
        fixture->fail("getProducts", "status500", 2);
        openDashboard(1280, 800, {{1, 2}});
        // The limit is raised from the 5 seconds QTRY_VERIFY waits by default. The wait for the
        // retry further down gets longer still, as the pauses between attempts add to it.
        QTRY_VERIFY_WITH_TIMEOUT(shown(find("homeFailureBar")), 10000);
        // The first pause is half a second, the next one a second: both are "1 s" to the cashier.
        QCOMPARE(textOf(find("homeFailureText")),
                 QString("A page of the catalogue could not be loaded. Trying again in 1 s."));
        // The failure must not take the place of the page: the grid stays up although the stored
        // catalogue was emptied, and the cart line is still beside it.
        QVERIFY(shown(find("productGrid")));
        QVERIFY(shown(find("cartLine_0")));
        // The retry brings the page; the bar goes.
        QTRY_VERIFY_WITH_TIMEOUT(find("productTile_0"), 20000);
        QTRY_VERIFY(!shown(find("homeFailureBar")));
        QVERIFY(shown(find("cartLine_0")));
    }
};

// Supplies main() for this class. The moc output is included after it because a class with
// Q_OBJECT in a .cpp file has no header for moc to work from.
QTEST_MAIN(TestDashBoardScreen)
#include "test_dashboard_screen.moc"
