#include <QSignalSpy>
#include <QTest>

#include <memory>

#include "database_fixture.h"
#include "sample_product.h"
#include "screens/holdCart/hold_cart_details_state.h"
#include "screens/holdCart/hold_cart_list_model.h"
#include "state/cart_count_notifier.h"
#include "state/hold_cart_provider.h"

namespace {

template <class T> T wait(QFuture<T> future)
{
    // The continuations run on this thread, so the loop must turn while waiting.
    if (!QTest::qWaitFor([&] { return future.isFinished(); }, 10000))
        qFatal("an operation did not finish");
    return future.result();
}

std::optional<Customer> customerNamed(const QString& name)
{
    if (name.isEmpty())
        return std::nullopt;
    Customer customer;
    customer.id = 40 + name.size();
    customer.name = name.toStdString();
    return customer;
}

// A line as the keypad leaves it: three units, 10 % off, the price edited to 7.5.
Product editedLine(std::int64_t id)
{
    Product product = sampleProduct(id);
    product.unit_count = 3;
    product.discount = "10";
    product.unit_price = "7.5";
    product.price_tax_inclusive = "8.625";
    return product;
}

std::string customerOf(const HoldCartModel& cart)
{
    return cart.customer ? cart.customer->name.value_or("") : "<none>";
}

} // namespace

// The held carts over a real store: which row a removal touches, and what resuming leaves in the
// cart and on the list.
class TestHoldCartProvider : public QObject {
    Q_OBJECT

    std::unique_ptr<DatabaseFixture> store;
    std::unique_ptr<CartCountNotifier> cart;
    std::unique_ptr<HoldCartProvider> provider;
    std::unique_ptr<HoldCartDetailsState> details;

    std::int64_t holdRow(const QString& customer, std::vector<Product> products,
                         const std::string& date = "2026-12-15 15:30:00")
    {
        HoldCartModel held;
        held.date = date;
        held.customer = customerNamed(customer);
        held.products = std::move(products);
        return wait(store->db().insertHoldCartData(date, json::toText(held.toJson())));
    }

    // Reads the list again and waits for it.
    void reload()
    {
        QSignalSpy read(provider.get(), &HoldCartProvider::changed);
        provider->fetchCartProductFromDatabase();
        QVERIFY(read.wait());
    }

    std::vector<StoredHoldCart> storedCarts() { return wait(store->db().getHoldCarts()); }

private slots:
    void init()
    {
        store = std::make_unique<DatabaseFixture>();
        cart = std::make_unique<CartCountNotifier>(store->db());
        QTRY_VERIFY(cart->loaded());
        provider = std::make_unique<HoldCartProvider>(store->db());
        QTRY_VERIFY(provider->loaded());
        details = std::make_unique<HoldCartDetailsState>(*provider, *cart, nullptr);
    }

    void cleanup()
    {
        details.reset();
        provider.reset();
        cart.reset();
        store.reset();
    }

    // Two carts held in the same second share their stamp; deleting the selected one keeps the other.
    void removingTheSelectedCartTouchesItsRowOnly()
    {
        holdRow("Ann", {sampleProduct(1)});
        const std::int64_t bob = holdRow("Bob", {sampleProduct(2)});
        holdRow("Cy", {sampleProduct(3)});
        reload();
        QCOMPARE(provider->count(), 3);
        QCOMPARE(provider->selectedIndex(), 0);

        provider->setSelectedOrderIndex(1);
        QCOMPARE(customerOf(provider->current()->cart), std::string("Bob"));
        QCOMPARE(details->customerLine(), QString("Customer :  Bob"));
        provider->removeCurrentCartHold();
        QCOMPARE(provider->count(), 2);
        QCOMPARE(provider->selectedIndex(), 0);
        const auto left = storedCarts();
        QCOMPARE(left.size(), std::size_t(2));
        for (const StoredHoldCart& stored : left)
            QVERIFY(stored.rowId != bob);
        QCOMPARE(details->customerLine(), QString("Customer :  Ann"));

        provider->removeCurrentCartHold();
        provider->removeCurrentCartHold();
        QCOMPARE(provider->count(), 0);
        QVERIFY(!details->hasCart());
        // With nothing left there is nothing to remove.
        provider->removeCurrentCartHold();
        QCOMPARE(storedCarts().size(), std::size_t(0));
    }

    // A row that cannot be read fails the whole read: the list keeps what it showed.
    void unreadableRowKeepsTheList()
    {
        holdRow("Ann", {sampleProduct(1)});
        reload();
        store->rawExec("INSERT INTO hold_cart (date, holdModelList) VALUES ('x', 'not json')");
        static QStringList warnings;
        warnings.clear();
        const QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext&, const QString& message) { warnings << message; });
        provider->fetchCartProductFromDatabase();
        const bool failed = QTest::qWaitFor([] { return !warnings.filter("held carts could not be read").isEmpty(); });
        qInstallMessageHandler(previous);
        QVERIFY(failed);
        QCOMPARE(provider->count(), 1);
        QCOMPARE(details->customerLine(), QString("Customer :  Ann"));
    }

    void resuming_data()
    {
        QTest::addColumn<int>("currentLines");
        QTest::addColumn<QString>("currentCustomer");
        QTest::addColumn<QString>("heldCustomer");
        QTest::newRow("empty cart: nothing is held") << 0 << "" << "Ann";
        QTest::newRow("lines without customer") << 2 << "" << "Ann";
        QTest::newRow("customer B over a cart of A") << 1 << "Bea" << "Ann";
        QTest::newRow("held cart without customer") << 1 << "Bea" << "";
    }

    // The cart takes the held cart's lines and customer; its own lines, if any, become a held cart
    // with its own customer; the resumed cart leaves the list and the store.
    void resuming()
    {
        QFETCH(int, currentLines);
        QFETCH(QString, currentCustomer);
        QFETCH(QString, heldCustomer);
        for (int id = 1; id <= currentLines; ++id)
            cart->addToCart(sampleProductRef(id), false);
        cart->setCustomer(customerNamed(currentCustomer));
        const std::int64_t resumed = holdRow(heldCustomer, {editedLine(7), editedLine(8)});
        reload();
        QSignalSpy done(details.get(), &HoldCartDetailsState::resumed);

        QVERIFY(wait(details->resume()));
        QCOMPARE(done.count(), 1);
        QCOMPARE(cart->count(), 2);
        QCOMPARE(cart->customerName(), heldCustomer);
        QCOMPARE(cart->hasCustomer(), !heldCustomer.isEmpty());
        QTRY_COMPARE(provider->count(), currentLines > 0 ? 1 : 0);

        const auto stored = storedCarts();
        QCOMPARE(stored.size(), std::size_t(currentLines > 0 ? 1 : 0));
        if (currentLines > 0) {
            QVERIFY(stored.front().rowId != resumed);
            QCOMPARE(customerOf(stored.front().cart),
                     currentCustomer.isEmpty() ? std::string("<none>") : currentCustomer.toStdString());
            QCOMPARE(stored.front().cart.products->size(), std::size_t(currentLines));
            QCOMPARE(customerOf(provider->holdCarts().front().cart), customerOf(stored.front().cart));
        }
    }

    // Quantity, discount and edited price survive holding and resuming, read back from both tables.
    void linesKeepTheirEditsThroughHoldAndResume()
    {
        holdRow("Ann", {editedLine(7)});
        const json::Json heldRows = store->rawQuery("SELECT holdModelList FROM hold_cart");
        const json::Json heldLine =
            json::parse(heldRows.at(0).at("holdModelList").get<std::string>()).at("products").at(0);
        QCOMPARE(heldLine.at("unit_count").get<std::int64_t>(), std::int64_t(3));
        QCOMPARE(heldLine.at("discount").get<std::string>(), std::string("10"));
        QCOMPARE(heldLine.at("unit_price").get<std::string>(), std::string("7.5"));
        reload();

        QVERIFY(wait(details->resume()));
        QCOMPARE(storedCarts().size(), std::size_t(0));
        const json::Json rows = store->rawQuery("SELECT unit_count, discount, unit_price, price_tax_inclusive FROM cart");
        QCOMPARE(rows.size(), std::size_t(1));
        QCOMPARE(rows.at(0).at("unit_count").get<std::int64_t>(), std::int64_t(3));
        QCOMPARE(rows.at(0).at("discount").get<std::string>(), std::string("10"));
        QCOMPARE(rows.at(0).at("unit_price").get<std::string>(), std::string("7.5"));
        QCOMPARE(rows.at(0).at("price_tax_inclusive").get<std::string>(), std::string("8.625"));
    }

    // When the cart's own lines cannot be held, nothing moves: the cart and the held cart stay.
    void resumeThatCannotHoldTheCartKeepsBoth()
    {
        cart->addToCart(sampleProductRef(1), false);
        holdRow("Ann", {editedLine(7)});
        reload();
        store->rawExec("CREATE TRIGGER full BEFORE INSERT ON hold_cart BEGIN "
                       "SELECT RAISE(FAIL, 'database or disk is full'); END");
        QVERIFY(!wait(details->resume()));
        QCOMPARE(cart->products().front()->id, std::optional<std::int64_t>(1));
        QCOMPARE(provider->count(), 1);
        QCOMPARE(storedCarts().size(), std::size_t(1));
        QVERIFY(!details->busy());
    }

    // A second tap while the first resume runs would hold the same lines twice.
    void aSecondTapWhileResumingDoesNothing()
    {
        cart->addToCart(sampleProductRef(1), false);
        holdRow("Ann", {editedLine(7)});
        reload();
        QFuture<bool> first = details->resume();
        QVERIFY(!wait(details->resume()));
        QVERIFY(wait(first));
        QTRY_COMPARE(provider->count(), 1);
        QCOMPARE(storedCarts().size(), std::size_t(1));
    }

    // The highlight follows a tap on this tab only; a new tab starts without one.
    void cardsHighlightOnlyAfterATap()
    {
        holdRow("", {editedLine(7)});
        holdRow("Bob", {sampleProduct(2)});
        reload();
        auto cards = std::make_unique<HoldCartListModel>(*provider, nullptr);
        const auto highlighted = [&](int row) {
            return cards->data(cards->index(row), HoldCartListModel::HighlightedRole).toBool();
        };
        QCOMPARE(cards->rowCount(), 2);
        QCOMPARE(cards->data(cards->index(0), HoldCartListModel::CustomerNameRole).toString(), QString());
        QVERIFY(!highlighted(0) && !highlighted(1));

        cards->tap(1);
        QCOMPARE(provider->selectedIndex(), 1);
        QVERIFY(!highlighted(0) && highlighted(1));

        cards = std::make_unique<HoldCartListModel>(*provider, nullptr);
        QCOMPARE(provider->selectedIndex(), 1);
        QVERIFY(!highlighted(0) && !highlighted(1));
        cards->tap(0);
        QVERIFY(highlighted(0));
    }
};

QTEST_GUILESS_MAIN(TestHoldCartProvider)
#include "test_hold_cart_provider.moc"
