/*
 * Exercises scanning products into the cart and putting the cart on hold, against a real store. A
 * scan is looked up in the store, priced by the selected list and added to the cart, which writes
 * its lines back to the store; the tests therefore check both the cart in memory and the stored
 * rows. Results arrive as futures, so they are waited for with the event loop running. Failures
 * are reported through the message bar, which all tests share and which is hidden before each one.
 */
#include <QSignalSpy>
#include <QTest>

#include <memory>

#include "customWidgets/message_bar.h"
#include "database_fixture.h"
#include "sample_product.h"
#include "screens/common/translate.h"
#include "screens/dashboard/selling_actions.h"
#include "screens/common/translate.h"
#include "state/cart_count_notifier.h"
#include "state/category_provider.h"

using Outcome = SellingActions::ScanOutcome;

namespace {

// Stops the whole run after 10 seconds, because there is no result to hand back to the caller.
template <class T> T wait(QFuture<T> future)
{
    // The continuations run on this thread, so the loop must turn while waiting.
    if (!QTest::qWaitFor([&] { return future.isFinished(); }, 10000))
        qFatal("a store operation did not finish");
    return future.result();
}

// A sample product that differs only in its id and barcode, so a test can tell which one was
// added.
Product catalogued(std::int64_t id, const char* barcode)
{
    Product product = sampleProduct(id);
    product.barcode = barcode;
    return product;
}

} // namespace

// The barcode scan and holding the cart, over a real store and a cart of their own.
class TestSellingActions : public QObject {
    Q_OBJECT

    std::unique_ptr<DatabaseFixture> store;
    // Declared in the order they are built: the later objects take the earlier ones in their
    // constructors.
    std::unique_ptr<CategoryProvider> prices;
    std::unique_ptr<CartCountNotifier> cart;
    std::unique_ptr<SellingActions> actions;

    // Counts the rows in the store, not the lines in memory, so that a test notices when the two
    // differ.
    std::size_t cartRows() { return wait(store->db().getCartProducts()).size(); }

private slots:
    void init()
    {
        store = std::make_unique<DatabaseFixture>();
        // Products 8 and 9 share a barcode on purpose, for the row that expects the first of them.
        std::vector<Product> products{catalogued(7, "4006381333931"), catalogued(8, "12345"),
                                      catalogued(9, "12345")};
        store->db().insertProducts(products).waitForFinished();
        // Two lists: the first has no prices, the second gives product 7 a price of 9. The tests
        // select them by position, 0 and 1, not by their ids 1 and 2.
        store->db()
            .insertPriceList({PriceListItem::fromJson(
                                  {{"id", 1}, {"name", "Public"}, {"data", json::Json::array()}}),
                              PriceListItem::fromJson({{"id", 2},
                                                       {"name", "Members (-10%)"},
                                                       {"data", {{{"productId", 7}, {"price", 9}}}}})})
            .waitForFinished();
        prices = std::make_unique<CategoryProvider>(store->db());
        // Both loads run in the background; a test that started earlier could see no lists, or a
        // cart still being filled.
        QTRY_VERIFY(prices->priceListsLoaded());
        cart = std::make_unique<CartCountNotifier>(store->db());
        QTRY_VERIFY(cart->loaded());
        // Ties the cart to the provider, so its lines are priced again when the list changes. The
        // price list test below depends on this.
        cart->followPriceLists(*prices);
        actions = std::make_unique<SellingActions>(*cart, store->db(), *prices);
        MessageBar::instance().hide();
    }

    void cleanup()
    {
        // Taken down in the reverse order of building, so that nothing outlives what it refers to.
        actions.reset();
        cart.reset();
        prices.reset();
        store.reset();
    }

    void scan_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<Outcome>("outcome");
        QTest::addColumn<std::int64_t>("productId");

        QTest::newRow("known") << "4006381333931" << Outcome::Added << std::int64_t(7);
        // The blank in front and the tab at the end are stripped before the lookup.
        QTest::newRow("blanks of a keyboard scanner")
            << " 4006381333931\t" << Outcome::Added << std::int64_t(7);
        QTest::newRow("two products share it: the first row") << "12345" << Outcome::Added << std::int64_t(8);
        QTest::newRow("unknown") << "4006381333932" << Outcome::Unknown << std::int64_t(0);
        QTest::newRow("part of a known one") << "400638" << Outcome::Unknown << std::int64_t(0);
        // The code must match as a whole, so % stands for itself and does not find 4006381333931.
        QTest::newRow("a LIKE pattern is no barcode") << "4006%" << Outcome::Unknown << std::int64_t(0);
        // No code at all is a failure, not an unknown barcode, and so gets the generic message.
        QTest::newRow("empty") << "" << Outcome::Failed << std::int64_t(0);
        // The text -1 stands for a scan the user gave up: nothing is added and nothing is said.
        QTest::newRow("cancelled") << "-1" << Outcome::Cancelled << std::int64_t(0);
    }

    void scan()
    {
        QFETCH(QString, code);
        QFETCH(Outcome, outcome);
        QFETCH(std::int64_t, productId);

        QCOMPARE(wait(actions->addScanned(code)), outcome);
        const bool added = outcome == Outcome::Added;
        // Memory and store are checked separately, since a line could reach one without the other.
        QCOMPARE(cart->count(), added ? 1 : 0);
        QCOMPARE(cartRows(), std::size_t(added ? 1 : 0));
        if (added)
            QCOMPARE(cart->products().front()->id.value(), productId);
        // Only a failure speaks: an unknown code says so, anything else with the generic words.
        const bool speaks = outcome == Outcome::Failed || outcome == Outcome::Unknown;
        QCOMPARE(MessageBar::instance().shown(), speaks);
        if (speaks) {
            QCOMPARE(MessageBar::instance().text(),
                     outcome == Outcome::Unknown ? translate("barcodeNotInCatalogue")
                                                 : QString("Something went wrong, please try again after some time"));
            QCOMPARE(MessageBar::instance().kind(), MessageBar::Kind::Error);
        }
    }

    // A scanned product costs what its tile shows under the selected price list, and the cart's
    // lines and total follow a change of list.
    void scanIsPricedByTheSelectedList()
    {
        // Position 1 is the members' list, where product 7 costs 9.
        prices->setSelectedPriceItem(1);
        QCOMPARE(wait(actions->addScanned("4006381333931")), Outcome::Added);
        // The list holds the number 9, and it reaches the record as the text 9.0.
        QCOMPARE(cart->products().front()->unit_price, std::optional<std::string>("9.0"));
        QCOMPARE(wait(store->db().getCartProducts()).front().unit_price, std::optional<std::string>("9.0"));
        QCOMPARE(cart->getTotalAmount(), 10.35);

        // A typed price stays while the list is only written into other records (a search, the grid).
        const ProductRef line = cart->products().front();
        // line points to the cart's own record, so the price changes in place; updateCartProduct
        // then tells the cart about it.
        line->unit_price = "20";
        cart->updateCartProduct(line);
        // This is another record with the same product id. Pricing it must not touch the cart
        // line, where the typed 20 stays.
        prices->filterPriceList({std::make_shared<Product>(catalogued(7, "4006381333931"))});
        QCOMPARE(line->unit_price, std::optional<std::string>("20"));
        // The list written into this very record (the grid holds it): the cart and its table follow.
        QSignalSpy changed(cart.get(), &CartCountNotifier::changed);
        // Now the cart's own record is passed, so the list price replaces the typed one, and the
        // cart has to signal it and store it.
        prices->filterPriceList({line});
        QVERIFY(!changed.isEmpty());
        QCOMPARE(line->unit_price, std::optional<std::string>("9.0"));
        QCOMPARE(wait(store->db().getCartProducts()).front().unit_price, std::optional<std::string>("9.0"));

        // Another list chosen prices the line by it; a list without its product leaves it.
        line->unit_price = "20";
        cart->updateCartProduct(line);
        // List 0 has no entry for product 7, so there is no price to apply and 20 stays. Going
        // back to list 1 then gives 9.0 again.
        prices->setSelectedPriceItem(0);
        QCOMPARE(line->unit_price, std::optional<std::string>("20"));
        prices->setSelectedPriceItem(1);
        QCOMPARE(line->unit_price, std::optional<std::string>("9.0"));
        QCOMPARE(wait(store->db().getCartProducts()).front().unit_price, std::optional<std::string>("9.0"));
    }

    // Enter in the search field adds only an exact barcode, and says nothing about other text.
    void typedBarcode_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Outcome>("outcome");
        QTest::newRow("a whole barcode") << "4006381333931" << Outcome::Added;
        QTest::newRow("part of one") << "4006" << Outcome::Unknown;
        QTest::newRow("a name") << "Product" << Outcome::Unknown;
        // An empty text is Unknown here, whereas addScanned calls it Failed: pressing Enter in an
        // empty field is no error.
        QTest::newRow("empty") << "" << Outcome::Unknown;
    }

    void typedBarcode()
    {
        QFETCH(QString, text);
        QFETCH(Outcome, outcome);
        QCOMPARE(wait(actions->addTypedBarcode(text)), outcome);
        QCOMPARE(cart->count(), outcome == Outcome::Added ? 1 : 0);
        // Checked for unknown texts as well, because Enter in the search field is also used with
        // names and parts of codes.
        QVERIFY(!MessageBar::instance().shown());
    }

    void scanningAgainRaisesTheLine()
    {
        QCOMPARE(wait(actions->addScanned("4006381333931")), Outcome::Added);
        QCOMPARE(wait(actions->addScanned("4006381333931")), Outcome::Added);
        // The second scan raises the quantity of the existing line to 2 and adds no second line.
        QCOMPARE(cart->count(), 1);
        QCOMPARE(cart->products().front()->unit_count, 2);
        // Each scan is a record of its own, not the catalogue row of an earlier one.
        QCOMPARE(wait(store->db().getCartProducts()).front().unit_count, 2);
    }

    void aFailedScanLeavesTheCartAsItWas()
    {
        QCOMPARE(wait(actions->addScanned("12345")), Outcome::Added);
        // The cart already holds a line here, so this shows that an unknown code neither removes
        // it nor changes its quantity.
        QCOMPARE(wait(actions->addScanned("999")), Outcome::Unknown);
        QCOMPARE(cart->count(), 1);
        QCOMPARE(cart->products().front()->unit_count, 1);
    }

    void scanWithoutAHostFails()
    {
        // Nothing is connected to scanRequested, so no one could answer the request, and the
        // cashier gets the generic message instead.
        actions->readQr();
        QCOMPARE(MessageBar::instance().text(),
                 QString("Something went wrong, please try again after some time"));
    }

    void scanWithAHostAsksIt()
    {
        // The spy connects to the signal and so counts as the host. That connection is the only
        // difference from the test above.
        QSignalSpy asked(actions.get(), &SellingActions::scanRequested);
        actions->readQr();
        QCOMPARE(asked.count(), 1);
        QCOMPARE(MessageBar::instance().shown(), false);
    }

    void holdingWithoutCustomerOrLinesIsRefused()
    {
        QSignalSpy asked(actions.get(), &SellingActions::holdRequested);
        Customer customer;
        customer.name = "Ada";
        // First a customer but no lines, then a line but no customer, so each refusal is seen with
        // its own message.
        cart->setCustomer(customer);
        actions->holdCart();
        QCOMPARE(MessageBar::instance().text(), QString("The cart is empty"));
        cart->setCustomer(std::nullopt);
        QCOMPARE(wait(actions->addScanned("12345")), Outcome::Added);
        actions->holdCart();
        // The spy has watched both attempts, so zero means that neither refusal went on to ask for
        // the hold.
        QCOMPARE(asked.count(), 0);
        QCOMPARE(MessageBar::instance().kind(), MessageBar::Kind::Error);
        QCOMPARE(MessageBar::instance().text(), QString("Please select a customer"));
        QCOMPARE(cart->count(), 1);
    }

    // The dashboard and the cart page hold through the same action, with one stamp pattern.
    void holding()
    {
        Customer customer;
        customer.id = 5;
        customer.name = "Ada";
        cart->setCustomer(customer);
        // Two scans of one barcode make a single line of quantity 2, which the held cart must
        // keep.
        QCOMPARE(wait(actions->addScanned("12345")), Outcome::Added);
        QCOMPARE(wait(actions->addScanned("12345")), Outcome::Added);
        QSignalSpy asked(actions.get(), &SellingActions::holdRequested);
        // holdCart only checks the cart and asks through the signal. The cart is stored and
        // emptied by hold, called further down.
        actions->holdCart();
        QCOMPARE(asked.count(), 1);

        // A fixed time with one-digit month, day, minute and second shows that the stamp pads with
        // zeros: 2026-03-05 14:07:09.
        const QDateTime now(QDate(2026, 3, 5), QTime(14, 7, 9));
        // A positive result means the cart was stored; the failing case below returns 0.
        QVERIFY(wait(actions->hold(now)) > 0);
        // A successful hold clears three things: the lines in memory, the customer and the stored
        // cart rows.
        QCOMPARE(cart->count(), 0);
        QVERIFY(!cart->hasCustomer());
        QCOMPARE(cartRows(), std::size_t(0));
        const auto held = wait(store->db().getHoldCarts());
        QCOMPARE(held.size(), std::size_t(1));
        QCOMPARE(held.front().cart.date.value(), std::string("2026-03-05 14:07:09"));
        QCOMPARE(held.front().cart.customer->name.value(), std::string("Ada"));
        QCOMPARE(held.front().cart.products->size(), std::size_t(1));
        QCOMPARE(held.front().cart.products->front().unit_count, 2);
    }

    // With a store that cannot take the held cart (a full disk, here a refusing trigger), the cart is
    // not emptied and the cashier is told.
    void holdingKeepsTheCartWhenItCannotBeStored()
    {
        Customer customer;
        customer.name = "Ada";
        cart->setCustomer(customer);
        QCOMPARE(wait(actions->addScanned("4006381333931")), Outcome::Added);
        // The trigger makes inserts into hold_cart fail while the other tables still work, so the
        // scan before it is stored as usual.
        store->rawExec("CREATE TRIGGER full BEFORE INSERT ON hold_cart BEGIN "
                       "SELECT RAISE(FAIL, 'database or disk is full'); END");

        // The failure comes back as 0 in a finished future. The lines, the customer and the stored
        // row must all still be there, so that the sale can go on.
        QCOMPARE(wait(actions->hold(QDateTime::currentDateTime())), std::int64_t(0));
        QCOMPARE(cart->count(), 1);
        QVERIFY(cart->hasCustomer());
        QCOMPARE(cartRows(), std::size_t(1));
        QVERIFY(MessageBar::instance().shown());
        QCOMPARE(MessageBar::instance().kind(), MessageBar::Kind::Error);
        QCOMPARE(MessageBar::instance().text(), translate("holdCartNotStored"));
    }

    void productWithoutAUsablePriceIsNotScanned()
    {
        Product bad = catalogued(10, "777");
        // NaN is text that many number parsers accept, yet no total can be worked out from it.
        bad.price_tax_inclusive = "NaN";
        std::vector<Product> products{bad};
        store->db().insertProducts(products).waitForFinished();
        // The product was inserted after the setup and is still found, so the outcome is Failed
        // because of its price and not Unknown.
        QCOMPARE(wait(actions->addScanned("777")), Outcome::Failed);
        QCOMPARE(cart->count(), 0);
    }
};

// Runs with a core application only; the message bar is checked through its state, not on a
// screen.
QTEST_GUILESS_MAIN(TestSellingActions)
#include "test_selling_actions.moc"
