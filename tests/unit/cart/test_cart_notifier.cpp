#include <QSignalSpy>
#include <QTest>

#include <limits>
#include <memory>

#include "database_fixture.h"
#include "models/cart/amount_limits.h"
#include "models/cart/cart_money.h"
#include "sample_product.h"
#include "state/cart_count_notifier.h"
#include "state/held_cart_snapshot.h"

namespace {

ProductRef product(std::int64_t id, const char* unitPrice = "10", const char* inclusive = "11.5")
{
    ProductRef p = sampleProductRef(id);
    p->unit_price = unitPrice;
    p->price_tax_inclusive = inclusive;
    return p;
}

// Lets the continuations of a cart operation run on this thread, then gives its result.
bool settled(QFuture<bool> future)
{
    if (!QTest::qWaitFor([&] { return future.isFinished(); }, 10000))
        qFatal("a cart operation did not finish");
    return future.result();
}

template <class T> T wait(QFuture<T> future)
{
    future.waitForFinished();
    return future.result();
}

} // namespace

// The one cart: lines in memory first, the `cart` table following in the order of the changes.
class TestCartNotifier : public QObject {
    Q_OBJECT

    std::unique_ptr<DatabaseFixture> store;
    std::unique_ptr<CartCountNotifier> cart;

    // The table as the next read sees it: every write issued before it has run.
    std::vector<Product> rows() { return wait(store->db().getCartProducts()); }

    void restart()
    {
        cart = std::make_unique<CartCountNotifier>(store->db());
        QTRY_VERIFY(cart->loaded());
    }

private slots:
    void init()
    {
        store = std::make_unique<DatabaseFixture>();
        restart();
    }

    void cleanup()
    {
        cart.reset();
        store.reset();
    }

    void tappingTwiceGivesOneLineOfTwo()
    {
        QSignalSpy told(cart.get(), &CartCountNotifier::changed);
        const ProductRef tile = product(7);
        tile->unit_count = 9; // a tap starts at 1 whatever the record held
        cart->addToCart(tile, false);
        cart->addToCart(tile, false);
        QCOMPARE(told.count(), 2);
        QCOMPARE(cart->count(), 1);
        QCOMPARE(cart->products().front().get(), tile.get());
        QCOMPARE(tile->unit_count, 2);
        const auto saved = rows();
        QCOMPARE(saved.size(), std::size_t(1));
        QCOMPARE(saved.front().unit_count, 2);
    }

    void scanKeepsQuantityReadAndRaisesAnExistingLine()
    {
        const ProductRef scanned = product(3);
        scanned->unit_count = 6;
        cart->addToCart(scanned, true);
        QCOMPARE(scanned->unit_count, 6);

        // Another record of the same product: the line grows and keeps its discount and typed price.
        scanned->discount = "10";
        cart::setUnitPrice(*scanned, "20");
        cart->addToCart(product(3), true);
        QCOMPARE(cart->count(), 1);
        QCOMPARE(scanned->unit_count, 7);
        QCOMPARE(scanned->discount, std::optional<std::string>("10"));
        QCOMPARE(rows().front().unit_price, std::optional<std::string>("20"));
    }

    void restoredLineGrowsInsteadOfDoubling()
    {
        cart->addToCart(product(1), false);
        cart->addToCart(product(2), false);
        restart();
        QCOMPARE(cart->count(), 2);
        QVERIFY(!cart->hasCustomer());
        cart->addToCart(product(2), false);
        QCOMPARE(cart->count(), 2);
        QCOMPARE(cart->products()[1]->unit_count, 2);
        QCOMPARE(rows().size(), std::size_t(2));
    }

    void removingDropsTheDiscountAndTheRow()
    {
        const ProductRef line = product(4);
        cart->addToCart(line, false);
        line->discount = "15";
        cart->updateCartProduct(line);
        QCOMPARE(rows().front().discount, std::optional<std::string>("15"));

        cart->removeFromCart(line);
        QCOMPARE(cart->count(), 0);
        QVERIFY(rows().empty());
        cart->addToCart(line, false);
        QCOMPARE(line->unit_count, 1);
        QCOMPARE(line->discount, std::nullopt);
    }

    void emptyingClearsLinesCustomerAndTable()
    {
        cart->addToCart(product(1), false);
        Customer someone;
        someone.name = "Ana Ruiz";
        cart->setCustomer(someone);
        QCOMPARE(cart->customerName(), QString("Ana Ruiz"));
        cart->removeList();
        QCOMPARE(cart->count(), 0);
        QVERIFY(!cart->hasCustomer());
        QVERIFY(rows().empty());
        QCOMPARE(cart->getTotalAmount(), 0.0);
        QCOMPARE(cart->getTaxAmount(), 0.0);
    }

    void totalsFollowTheLines()
    {
        const ProductRef line = product(1);
        cart->addToCart(line, false);
        line->unit_count = 3;
        line->discount = "10";
        // 3 x 11.50 with 10 % off; of it 3 x 1.50 tax with 10 % off.
        QCOMPARE(cart->getTotalAmount(), 31.05);
        QCOMPARE(cart->getTaxAmount(), 4.05);
    }

    void resumingAHeldCartHoldsTheCurrentOneFirst()
    {
        cart->addToCart(product(1), false);
        cart->addToCart(product(2), false);
        Customer current;
        current.name = "Kim";
        Customer next;
        next.name = "Ana Ruiz";
        // Stamps have whole seconds: the one of the resume lies between these two.
        const QDateTime before = QDateTime::currentDateTime().addMSecs(-999);
        QVERIFY(settled(cart->updateList({product(9)}, current, next)));
        const QDateTime after = QDateTime::currentDateTime();

        QCOMPARE(cart->count(), 1);
        QCOMPARE(cart->customerName(), QString("Ana Ruiz"));
        const auto saved = rows();
        QCOMPARE(saved.size(), std::size_t(1));
        QCOMPARE(saved.front().id, std::optional<std::int64_t>(9));
        const auto held = wait(store->db().getHoldCarts());
        QCOMPARE(held.size(), std::size_t(1));
        QCOMPARE(held.front().cart.customer->name, std::optional<std::string>("Kim"));
        QCOMPARE(held.front().cart.products->size(), std::size_t(2));
        // The stamp of the resume is on the 24-hour clock as well.
        const QDateTime stamped = QDateTime::fromString(QString::fromStdString(held.front().cart.date.value()),
                                                        QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        QVERIFY2(stamped.isValid() && before <= stamped && stamped <= after, held.front().cart.date->c_str());

        // With nothing in the cart, nothing is held.
        cart->removeList();
        QVERIFY(settled(cart->updateList({product(5)}, std::nullopt, std::nullopt)));
        QCOMPARE(wait(store->db().getHoldCarts()).size(), std::size_t(1));
    }

    // A store that cannot take the held cart (a full disk, here a refusing trigger) leaves the cart
    // as it was, in memory and in its table.
    void resumingKeepsTheCartWhenItCannotBeHeld()
    {
        cart->addToCart(product(1), false);
        cart->addToCart(product(2), false);
        // The trigger comes through a connection of its own: the store has written both lines first.
        QCOMPARE(rows().size(), std::size_t(2));
        store->rawExec("CREATE TRIGGER full BEFORE INSERT ON hold_cart BEGIN "
                       "SELECT RAISE(FAIL, 'database or disk is full'); END");
        QVERIFY(!settled(cart->updateList({product(9)}, std::nullopt, std::nullopt)));
        QCOMPARE(cart->count(), 2);
        QCOMPARE(rows().size(), std::size_t(2));
        QCOMPARE(wait(store->db().getHoldCarts()).size(), std::size_t(0));
    }

    // A line handed in as the cart's own element is read after the erase that destroys that element.
    void removingALineByTheCartsOwnElement()
    {
        cart->addToCart(product(1), false);
        cart->addToCart(product(2), false);
        cart->removeFromCart(cart->products().front());
        QCOMPARE(cart->count(), 1);
        QCOMPARE(rows().size(), std::size_t(1));
        QCOMPARE(rows().front().id, std::optional<std::int64_t>(2));
    }

    // A full disk refuses two of four lines: once it takes writes again, the next change brings the
    // table level with the screen; without a change, the cart is written again after a pause.
    void linesAFullDiskRefusedAreSavedLater()
    {
        cart->addToCart(product(1), false);
        cart->addToCart(product(2), false);
        // The trigger comes through a connection of its own: the store has written both lines first.
        QCOMPARE(rows().size(), std::size_t(2));
        store->rawExec("CREATE TRIGGER full BEFORE INSERT ON cart BEGIN "
                       "SELECT RAISE(ABORT, 'database or disk is full'); END");
        cart->addToCart(product(3), false);
        cart->addToCart(product(4), false);
        QCOMPARE(rows().size(), std::size_t(2));
        store->rawExec("DROP TRIGGER full");
        cart->updateCartProduct(cart->products().front());
        QTRY_COMPARE(rows().size(), std::size_t(4));

        store->rawExec("CREATE TRIGGER full BEFORE INSERT ON cart BEGIN "
                       "SELECT RAISE(ABORT, 'database or disk is full'); END");
        cart->addToCart(product(5), false);
        QCOMPARE(rows().size(), std::size_t(4));
        store->rawExec("DROP TRIGGER full");
        QTRY_COMPARE_WITH_TIMEOUT(rows().size(), std::size_t(5), 15000);
        restart();
        QCOMPARE(cart->count(), 5);
    }

    void quantityStopsAtTheLargest()
    {
        ProductRef scanned = product(4);
        scanned->unit_count = std::numeric_limits<std::int64_t>::max();
        QVERIFY(cart->addToCart(scanned, true));
        QCOMPARE(cart->products().front()->unit_count, 1);
        cart->products().front()->unit_count = cart::kMaxQuantity;
        QVERIFY(!cart->addToCart(product(4), false));
        QCOMPARE(cart->products().front()->unit_count, cart::kMaxQuantity);
    }

    void productWithoutAUsablePriceIsNotSold_data()
    {
        QTest::addColumn<QString>("price");
        QTest::newRow("NaN") << "NaN";
        QTest::newRow("Infinity") << "Infinity";
        QTest::newRow("beyond a double") << "1e400";
        QTest::newRow("negative") << "-15.59";
    }

    void productWithoutAUsablePriceIsNotSold()
    {
        QFETCH(QString, price);
        const ProductRef bad = product(6, "10", price.toLatin1().constData());
        QVERIFY(!cart->addToCart(bad, false));
        QCOMPARE(cart->count(), 0);
        QCOMPARE(rows().size(), std::size_t(0));
    }

    // Carts held twelve hours apart get different stamps.
    void holdStampUsesTheTwentyFourHourClock_data()
    {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<QString>("stamp");
        QTest::newRow("midnight") << QTime(0, 5, 9) << "2026-12-15 00:05:09";
        QTest::newRow("morning") << QTime(9, 45, 59) << "2026-12-15 09:45:59";
        QTest::newRow("noon") << QTime(12, 0, 0) << "2026-12-15 12:00:00";
        QTest::newRow("evening") << QTime(21, 45, 59) << "2026-12-15 21:45:59";
    }

    void holdStampUsesTheTwentyFourHourClock()
    {
        QFETCH(QTime, time);
        QFETCH(QString, stamp);
        QCOMPARE(heldcart::stamp(QDateTime(QDate(2026, 12, 15), time)), stamp);
    }
};

QTEST_GUILESS_MAIN(TestCartNotifier)
#include "test_cart_notifier.moc"
