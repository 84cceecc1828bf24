/*
 * Drives the held carts screen through a real dashboard window: rows are written straight to the
 * database, the scene is opened over them, and taps go to items found by name. After a tap the
 * tests check three places: the cards and details on screen, the HoldCartProvider count and the
 * rows left in the database. The database fixture lives for the whole class while a scene lives
 * for one test, so cleanup has to empty the held carts between tests. The cart, provider, currency
 * and navigator are shared singletons, which is why openHeldCarts puts them into a known state
 * before it shows the dashboard.
 */
#include <QQuickItem>
#include <QQuickStyle>
#include <QSignalSpy>
#include <QTest>

#include <memory>

#include "../app_scene.h"
#include "constants/common_colors.h"
#include "customWidgets/message_bar.h"
#include "customWidgets/navigator.h"
#include "sample_product.h"
#include "screens/common/pages.h"
#include "screens/login/login_key.h"
#include "session_fixture.h"
#include "state/cart_count_notifier.h"
#include "state/hold_cart_provider.h"
#include "state/run_currency.h"
#include "storage/database/my_database.h"

namespace {

constexpr int kTabletWidth = 1280;
constexpr int kTabletHeight = 800;
// Wider than tall, yet still the narrow form: at 800 the details open as a page of their own, at
// 1280 they stand beside the list.
constexpr int kNarrowWidth = 800;
constexpr int kNarrowHeight = 600;

std::optional<Customer> customerNamed(const char* name)
{
    // A null name gives a cart without a customer, which is not the same as a customer whose name
    // is empty.
    if (!name)
        return std::nullopt;
    Customer customer;
    // Customers made here share id 60, so the tests tell them apart by name alone.
    customer.id = 60;
    customer.name = name;
    return customer;
}

// Two units of a 10.0 item (11.5 with taxes) at 10 % off: 20.70 in all, as the cart showed it.
Product discountedPair(std::int64_t id)
{
    Product product = sampleProduct(id);
    product.unit_price = "10.0";
    product.unit_count = 2;
    product.discount = "10";
    return product;
}

void holdRow(const char* customer, std::vector<Product> products, const std::string& date)
{
    HoldCartModel held;
    held.date = date;
    held.customer = customerNamed(customer);
    held.products = std::move(products);
    // Waiting for the insert fixes the row order: the cards come up in the order of the holdRow
    // calls, which the card indexes in the tests rely on.
    MyDatabase::db().insertHoldCartData(date, json::toText(held.toJson())).waitForFinished();
}

std::vector<StoredHoldCart> storedCarts()
{
    auto carts = MyDatabase::db().getHoldCarts();
    // The query runs asynchronously; the wait makes this a plain snapshot of the table,
    // independent of what the provider has loaded.
    carts.waitForFinished();
    return carts.result();
}

std::vector<std::string> storedCustomers()
{
    std::vector<std::string> names;
    for (const StoredHoldCart& stored : storedCarts())
        names.push_back(stored.cart.customer ? stored.cart.customer->name.value_or("") : "<none>");
    return names;
}

} // namespace

// The "Hold cart" tab of the real dashboard offscreen: cards, details, resuming and deleting.
class TestHoldCartScreen : public QObject {
    Q_OBJECT

    std::unique_ptr<SessionFixture> fixture;
    std::unique_ptr<AppScene> scene;

    // The dashboard on its "Hold cart" tab over the held carts stored so far and a cart of `lines`.
    void openHeldCarts(int width, int height, int lines, const char* cartCustomer)
    {
        // The login, its key and the shop are in the preferences before the scene starts.
        MySharedPref prefs;
        prefs.setLoginKey(makeLoginKey("demo", "demo"));
        prefs.setIsLoggedIn();
        prefs.setConfigId(1);
        scene = std::make_unique<AppScene>();
        QVERIFY(scene->start(fixture->dataDir.path(), width, height, "shopSelectionPage"));
        // With the symbol placed before the amount, totals read "$20.70" in the checks.
        RunCurrency::instance().set(QStringLiteral("$"), QStringLiteral("before"));

        CartCountNotifier& cart = CartCountNotifier::instance();
        // The cart is emptied and filled once its own load has finished, so that the load cannot
        // run into the lines added below.
        QTRY_VERIFY(cart.loaded());
        cart.removeList();
        for (int id = 1; id <= lines; ++id)
            cart.addToCart(sampleProductRef(id), false);
        // A null cartCustomer becomes an empty optional, which leaves the cart without a customer.
        cart.setCustomer(customerNamed(cartCustomer));

        HoldCartProvider& held = HoldCartProvider::instance();
        // The provider outlives the scene, so a selection made by an earlier test would otherwise
        // decide which cart the details show.
        held.setSelectedOrderIndex(0);
        // The number of rows is read from the database first; the provider's fetch finishes later,
        // and its count reaching this number shows that the list is ready.
        const int stored = static_cast<int>(storedCarts().size());
        held.fetchCartProductFromDatabase();
        QTRY_COMPARE(held.count(), stored);

        MessageBar::instance().hide();
        QVERIFY(Navigator::instance().replace(Pages::Dashboard));
        QVERIFY(AppScene::waitForPage("dashboardPage"));
        tap("tab_2");
    }

    QQuickItem* find(const QString& name) const { return scene->find(name); }

    void tap(const QString& name)
    {
        QTRY_VERIFY2(shown(find(name)), qPrintable(name));
        // A delegate just made takes its place at the next frame: click where it is drawn.
        QSignalSpy drawn(scene->window.get(), &QQuickWindow::frameSwapped);
        // The spy already listens when the update is requested, so the frame that follows cannot
        // be missed. The wait runs the event loop, which lets pending layout settle.
        scene->window->update();
        QVERIFY(drawn.wait(5000));
        // The item is looked up again because its delegate may have been replaced during the wait.
        scene->click(find(name));
    }

    bool highlighted(int card) const
    {
        // A card that does not exist counts as not highlighted, so the tests first make sure that
        // the card is shown.
        QQuickItem* item = find(QStringLiteral("holdCartCard_%1").arg(card));
        return item && item->property("highlighted").toBool();
    }

    static QObject* popupNamed(const char* name)
    {
        // A Qt Quick popup is a QObject but not an item, so it is looked for among the objects of
        // the current page instead of in the item tree.
        QObject* page = Navigator::instance().currentItem();
        return page ? page->findChild<QObject*>(QString::fromLatin1(name)) : nullptr;
    }

    static bool dialogOpen(const char* name)
    {
        // "opened" turns true when the opening transition has ended, not when it begins.
        QObject* popup = popupNamed(name);
        return popup && popup->property("opened").toBool();
    }

    // Closed to the end of its closing: until then it still takes the taps meant for the page.
    static bool dialogClosed(const char* name)
    {
        // "visible" stays true through the closing transition. A popup that is gone together with
        // its page counts as closed too.
        QObject* popup = popupNamed(name);
        return !popup || !popup->property("visible").toBool();
    }

private slots:
    void initTestCase()
    {
        // The style has to be chosen before any QML that imports Qt Quick Controls is loaded.
        QQuickStyle::setStyle(QStringLiteral("Material"));
        fixture = std::make_unique<SessionFixture>();
    }

    void cleanup()
    {
        // The scene goes first, so no screen is still showing the carts while their rows are
        // removed.
        scene.reset();
        for (const StoredHoldCart& stored : storedCarts())
            MyDatabase::db().removeCartHold(stored.rowId, stored.cart.date.value_or("")).waitForFinished();
    }

    void cleanupTestCase() { fixture.reset(); }

    void noHeldCarts()
    {
        openHeldCarts(kNarrowWidth, kNarrowHeight, 0, nullptr);
        QTRY_VERIFY(shown(find("holdCartEmptyText")));
        QCOMPARE(textOf(find("holdCartEmptyText")), QString("No held carts"));
        QVERIFY(!shown(find("deleteHeldButton")));
    }

    // The list a quarter wide with the details beside it; the dashboard's delete button removes the
    // cart the details show: the first until a card is tapped.
    void tabletLayout()
    {
        // Held before the stamp took the 24-hour clock: shown as it is.
        holdRow(nullptr, {discountedPair(1)}, "2024-05-01 03:30:00");
        // Bob and Cy are held at the same second on purpose: deleting one must leave the other, so
        // the date alone cannot identify a row.
        holdRow("Bob", {sampleProduct(2)}, "2026-12-15 15:30:00");
        holdRow("Cy", {sampleProduct(3)}, "2026-12-15 15:30:00");
        openHeldCarts(kTabletWidth, kTabletHeight, 0, nullptr);

        QTRY_VERIFY(shown(find("holdCartCard_0")));
        // A quarter of 1280 is 320.
        QCOMPARE(find("holdCartCards")->width(), kTabletWidth / 4.0);
        QCOMPARE(textOf(find("holdCartCardName_0")), QString());
        // 2 x 11.5 is 23.00, and 10 % off leaves 20.70.
        QCOMPARE(textOf(find("holdCartCardTotal_0")), QString("$20.70"));
        QCOMPARE(textOf(find("holdCartCardDate_0")), QString("Date - 2024-05-01 03:30:00"));
        QCOMPARE(textOf(find("holdCartCardName_1")), QString("Bob"));
        // The first cart is selected and fills the details, but its card is not highlighted before
        // a tap.
        QVERIFY(!highlighted(0));

        QVERIFY(shown(find("holdCartDetailsPane")));
        QCOMPARE(textOf(find("holdCartDetailsTotal")), QString("Total-$20.70"));
        // This cart was held without a customer, so the details leave the customer block out.
        QVERIFY(!shown(find("holdCartCustomerBlock")));
        QCOMPARE(textOf(find("holdCartProductQuantity_0")), QString("Quantity : 2"));
        QCOMPARE(textOf(find("holdCartProductDiscount_0")), QString("With 10%"));
        // Beside the list the details have neither a delete button nor a title of their own; the
        // narrow test finds both on the details page.
        QVERIFY(!shown(find("holdCartDetailsDelete")));
        QVERIFY(!shown(find("holdCartDetailsTitle")));
        QVERIFY(shown(find("holdCartResume")));

        tap("holdCartCard_2");
        QTRY_VERIFY(highlighted(2));
        QVERIFY(!highlighted(0));
        QCOMPARE(find("holdCartCard_2")->property("color").value<QColor>(), CommonColors::backgroundColor());
        QTRY_COMPARE(textOf(find("holdCartCustomerLine")), QString("Customer :  Cy"));
        QVERIFY(shown(find("holdCartCustomerBlock")));

        // A new visit of the tab forgets the tap; the details still show the selected cart.
        tap("tab_0");
        tap("tab_2");
        QTRY_VERIFY(shown(find("holdCartCard_2")));
        QVERIFY(!highlighted(2));
        QCOMPARE(textOf(find("holdCartCustomerLine")), QString("Customer :  Cy"));

        // "cancel" deletes nothing.
        tap("deleteHeldButton");
        QTRY_VERIFY(dialogOpen("deleteHeldDialog"));
        tap("deleteHeldDialogCancel");
        QTRY_VERIFY(dialogClosed("deleteHeldDialog"));
        // Both the provider and the table are checked, so a cart that vanished from just one of
        // them would be noticed.
        QCOMPARE(HoldCartProvider::instance().count(), 3);
        QCOMPARE(storedCustomers(), (std::vector<std::string>{"<none>", "Bob", "Cy"}));

        tap("deleteHeldButton");
        QTRY_VERIFY(dialogOpen("deleteHeldDialog"));
        tap("deleteHeldDialogYes");
        // The selected index was 2, so Cy goes; Bob, with the same date, stays.
        QTRY_COMPARE(HoldCartProvider::instance().count(), 2);
        QCOMPARE(storedCustomers(), (std::vector<std::string>{"<none>", "Bob"}));

        // The selection is back on the first, which the details show and the next delete removes.
        QTRY_VERIFY(!shown(find("holdCartCustomerBlock")));
        // The hidden customer block shows that the details are on the cart without a customer, so
        // this second delete takes that one and leaves Bob.
        tap("deleteHeldButton");
        tap("deleteHeldDialogYes");
        QTRY_COMPARE(HoldCartProvider::instance().count(), 1);
        QCOMPARE(storedCustomers(), std::vector<std::string>{"Bob"});
        QTRY_COMPARE(textOf(find("holdCartCustomerLine")), QString("Customer :  Bob"));
    }

    // Customer B's cart of one line over a held cart of customer A: the cart becomes A's, and B's
    // line is held and listed.
    void resumingOverAFullCart_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        // Cleanup also runs between data rows, so the second layout starts with no carts left by
        // the first.
        QTest::newRow("narrow: the details are a page") << kNarrowWidth << kNarrowHeight;
        QTest::newRow("tablet: the details stand beside the list") << kTabletWidth << kTabletHeight;
    }

    void resumingOverAFullCart()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        const bool tablet = width == kTabletWidth;
        // Ann's two lines against Bea's one make the swap visible in the cart's count.
        holdRow("Ann", {discountedPair(7), sampleProduct(8)}, "2026-12-15 09:00:00");
        openHeldCarts(width, height, 1, "Bea");

        tap("holdCartCard_0");
        if (!tablet) {
            QVERIFY(AppScene::waitForPage("holdCartDetails"));
            QCOMPARE(textOf(find("holdCartDetailsTitle")), QString("Held cart details"));
            QVERIFY(shown(find("holdCartDetailsDelete")));
        }
        QTRY_COMPARE(textOf(find("holdCartCustomerLine")), QString("Customer :  Ann"));
        QCOMPARE(textOf(find("holdCartDateLine")), QString("Date :           2026-12-15 09:00:00"));
        tap("holdCartResume");

        QVERIFY(AppScene::waitForPage("dashboardPage"));
        CartCountNotifier& cart = CartCountNotifier::instance();
        // The cart holds Ann's two lines alone: the count would be 3 if Bea's line had been merged
        // in.
        QTRY_COMPARE(cart.count(), 2);
        QCOMPARE(cart.customerName(), QString("Ann"));
        // Quantity and discount survive the trip through the stored JSON.
        QCOMPARE(cart.products().front()->unit_count, std::int64_t(2));
        QCOMPARE(cart.products().front()->discount, std::optional<std::string>("10"));
        QTRY_COMPARE(textOf(find("holdCartCardName_0")), QString("Bea"));
        // Still one held cart: Ann's row has gone and Bea's has taken its place.
        QCOMPARE(HoldCartProvider::instance().count(), 1);
        // One unit at 11.5 with taxes and no discount.
        QCOMPARE(textOf(find("holdCartCardTotal_0")), QString("$11.50"));
        QCOMPARE(storedCustomers(), std::vector<std::string>{"Bea"});
    }

    void deletingFromTheDetailsPage()
    {
        holdRow("Ann", {sampleProduct(7)}, "2026-12-15 09:00:00");
        holdRow("Bob", {sampleProduct(8)}, "2026-12-15 09:00:00");
        openHeldCarts(kNarrowWidth, kNarrowHeight, 0, nullptr);
        // The second card is tapped, so a delete that ignored the selection would take Ann and
        // fail the checks below.
        tap("holdCartCard_1");
        QVERIFY(AppScene::waitForPage("holdCartDetails"));
        tap("holdCartDetailsDelete");
        QTRY_VERIFY(dialogOpen("holdCartDeleteDialog"));
        tap("holdCartDeleteDialogCancel");
        QTRY_VERIFY(dialogClosed("holdCartDeleteDialog"));
        QCOMPARE(storedCarts().size(), std::size_t(2));

        tap("holdCartDetailsDelete");
        tap("holdCartDeleteDialogYes");
        // Deleting closes the details page by itself and leads back to the dashboard.
        QVERIFY(AppScene::waitForPage("dashboardPage"));
        QCOMPARE(storedCustomers(), std::vector<std::string>{"Ann"});
        QTRY_COMPARE(textOf(find("holdCartCardName_0")), QString("Ann"));
        // With one cart left there is no second card, not even a hidden one.
        QVERIFY(!find("holdCartCard_1"));
    }
};

QTEST_MAIN(TestHoldCartScreen)
#include "test_hold_cart_screen.moc"
