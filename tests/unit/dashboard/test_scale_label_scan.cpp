/*
 * Scans in-store labels that carry a product code with a weight or a price, and follows each one
 * from the scan to the cart line, the total, the message and the stored row. Every test starts
 * from a new store, price provider, cart and action object, built in that order because the later
 * ones use the earlier. The label rules and the message bar are shared by the whole process, so
 * they are put back between tests. Most expected values come from the digits of the label and the
 * price of the product.
 */
#include <QTest>

#include <memory>

#include "customWidgets/message_bar.h"
#include "database_fixture.h"
#include "sample_product.h"
#include "screens/common/translate.h"
#include "screens/dashboard/selling_actions.h"
#include "state/cart_count_notifier.h"
#include "state/category_provider.h"
#include "utils/app_settings.h"

using Outcome = SellingActions::ScanOutcome;

namespace {

// Turns the event loop until the future is done, so work that continues on this thread can finish.
// After 10 seconds it aborts the whole run, as there is no result to return.
template <class T> T wait(QFuture<T> future)
{
    if (!QTest::qWaitFor([&] { return future.isFinished(); }, 10000))
        qFatal("a store operation did not finish");
    return future.result();
}

// The first twelve digits with their check digit.
QString label(const QString& twelve)
{
    // EAN-13 check digit, with weights 1 and 3 in turn from the left. For 200123400350 the sum is
    // 13 + 3 * 7 = 34, so the digit is 6. The text must have at least twelve digits.
    int sum = 0;
    for (int i = 0; i < 12; ++i)
        sum += twelve[i].digitValue() * (i % 2 == 0 ? 1 : 3);
    // The outer % 10 turns 10 into 0 when the sum is a multiple of ten.
    return twelve + QString::number((10 - sum % 10) % 10);
}

// Both price fields get the same text and the tax is 0, so a total is simply price times quantity.
Product product(std::int64_t id, const char* name, const char* unit, const char* price)
{
    Product product = sampleProduct(id);
    product.display_name = name;
    product.uom_name = unit;
    product.unit_price = price;
    product.price_tax_inclusive = price;
    product.unitTax = "0";
    return product;
}

void setRules(const QString& rules)
{
    // Changes the label rules in a copy of the current settings, so the other settings keep their
    // values.
    AppSettings settings = AppSettings::current();
    settings.scaleLabels = rules;
    AppSettings::setCurrent(settings);
}

} // namespace

// Scale labels scanned into a cart over a real store. "Its code" is the product's barcode or its
// reference, as printed or without the leading zeros the scale adds.
class TestScaleLabelScan : public QObject {
    Q_OBJECT

    std::unique_ptr<DatabaseFixture> store;
    std::unique_ptr<CategoryProvider> prices;
    std::unique_ptr<CartCountNotifier> cart;
    std::unique_ptr<SellingActions> actions;

private slots:
    void init()
    {
        store = std::make_unique<DatabaseFixture>();
        Product apples = product(20, "Apples", "kg", "12.90");
        apples.default_code = "1234";
        Product cheese = product(21, "Cheese", "kg", "40");
        cheese.barcode = "55555";
        Product bread = product(22, "Bread", "Units", "2.50");
        bread.barcode = "00777";
        Product boxed = product(23, "Boxed cake", "Units", "6");
        boxed.barcode = "2000000000015"; // the shop's own code under an in-store prefix
        Product tea = product(7, "Tea", "Units", "3");
        tea.barcode = "4006381333931";
        std::vector<Product> products{apples, cheese, bread, boxed, tea};
        // The insert must be finished before the provider and the cart read the store.
        store->db().insertProducts(products).waitForFinished();
        prices = std::make_unique<CategoryProvider>(store->db());
        // The price lists load in the background, so wait for them before building what depends on
        // them.
        QTRY_VERIFY(prices->priceListsLoaded());
        cart = std::make_unique<CartCountNotifier>(store->db());
        QTRY_VERIFY(cart->loaded());
        actions = std::make_unique<SellingActions>(*cart, store->db(), *prices);
        // The bar is one object for the process; hiding it keeps a message of the previous row
        // from being taken for this one's.
        MessageBar::instance().hide();
    }

    void cleanup()
    {
        // The rules outlive the test objects, so a custom rule left in place would change how the
        // next row reads its label.
        setRules({});
        // Users go before what they use: the actions refer to the cart, the prices and the store,
        // so the store goes last.
        actions.reset();
        cart.reset();
        prices.reset();
        store.reset();
    }

    void scan_data()
    {
        QTest::addColumn<QString>("rules");
        QTest::addColumn<QString>("code");
        QTest::addColumn<Outcome>("outcome");
        QTest::addColumn<qint64>("productId");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("message");

        const QString defaults;
        const QString none;
        // The label splits into 20, 01234 and 00350: the reference 1234 without its zero, and
        // 0.350 kg. 12.90 * 0.35 is 4.515, rounded to 4.52.
        QTest::newRow("weight, the reference without its zeros")
            << defaults << label("200123400350") << Outcome::Added << 20LL << 0.35 << "4.52" << none;
        QTest::newRow("weight, the barcode as printed")
            << defaults << label("215555501250") << Outcome::Added << 21LL << 1.25 << "50.00" << none;
        // Here the last five digits are a price, 4.52. Divided by 12.90 that is about 0.3504, and
        // 0.35 already gives 4.52 back.
        QTest::newRow("price, the quantity that gives it")
            << defaults << label("250123400452") << Outcome::Added << 20LL << 0.35 << "4.52" << none;
        // 10.01 / 40 is 0.25025. Three decimals would give 0.250 and a total of 10.00, so a fourth
        // is needed: 0.2502 * 40 = 10.008, or 10.01.
        QTest::newRow("price needing four decimals")
            << defaults << label("265555501001") << Outcome::Added << 21LL << 0.2502 << "10.01" << none;
        // The right check digit for these twelve digits is 6, not 4.
        QTest::newRow("wrong check digit") << defaults << "2001234003504" << Outcome::WrongCheckDigit << 0LL << 0.0
                                           << "" << translate("scaleLabelCheckDigit");
        QTest::newRow("unknown code") << defaults << label("200999900350") << Outcome::Unknown << 0LL << 0.0 << ""
                                      << translate("scaleLabelUnknownCode").arg("09999");
        // The code 00777 does find the bread, but it is sold in Units, so a weight of 0.350 cannot
        // apply and the scan fails.
        QTest::newRow("a product not sold by weight")
            << defaults << label("200077700350") << Outcome::Failed << 0LL << 0.0 << ""
            << translate("scaleLabelNotWeighed").arg("Bread");
        QTest::newRow("a normal EAN-13") << defaults << "4006381333931" << Outcome::Added << 7LL << 1.0 << "3.00"
                                         << none;
        QTest::newRow("a normal EAN-13 not in the catalogue")
            << defaults << "4006381333948" << Outcome::Unknown << 0LL << 0.0 << ""
            << translate("barcodeNotInCatalogue");
        // The exact barcode wins over the label rules: prefix 20 would otherwise make this a
        // weight label.
        QTest::newRow("a product with the whole label as its barcode")
            << defaults << "2000000000015" << Outcome::Added << 23LL << 1.0 << "6.00" << none;
        // The pattern maps position by position: 28, then 001234 as the code, 0350 as the weight
        // and the check digit last.
        QTest::newRow("custom rule: 6-digit code, 4-digit weight")
            << "28CCCCCCWWWWK" << label("280012340350") << Outcome::Added << 20LL << 0.35 << "4.52" << none;
        // With only the 28 rule set, a label starting with 20 is looked up as an ordinary barcode,
        // hence the plain message.
        QTest::newRow("custom rules replace the default")
            << "28CCCCCCWWWWK" << label("200123400350") << Outcome::Unknown << 0LL << 0.0 << ""
            << translate("barcodeNotInCatalogue");
    }

    void scan()
    {
        QFETCH(QString, rules);
        QFETCH(QString, code);
        QFETCH(Outcome, outcome);
        QFETCH(qint64, productId);
        QFETCH(double, quantity);
        QFETCH(QString, total);
        QFETCH(QString, message);
        setRules(rules);

        QCOMPARE(wait(actions->addScanned(code)), outcome);
        QCOMPARE(MessageBar::instance().shown(), !message.isEmpty());
        if (!message.isEmpty())
            QCOMPARE(MessageBar::instance().text(), message);
        const bool added = outcome == Outcome::Added;
        QCOMPARE(cart->count(), added ? 1 : 0);
        // Without an added line the cart is empty, and front() below would be undefined.
        if (!added)
            return;
        const Product& line = *cart->products().front();
        QCOMPARE(line.id.value(), std::int64_t(productId));
        QCOMPARE(line.unit_count, quantity);
        // The total is held in minor units and printed with two decimals, so the rounding to cents
        // shows here.
        QCOMPARE(QString::fromStdString(money::text(cart->totalMinor(), 2)), total);
        // The stored line holds the same quantity.
        QCOMPARE(wait(store->db().getCartProducts()).front().unit_count, quantity);
    }

    // A second label of the same product adds its weight to the line.
    void labelsAddUp()
    {
        QCOMPARE(wait(actions->addScanned(label("200123400350"))), Outcome::Added);
        QCOMPARE(wait(actions->addScanned(label("200123400420"))), Outcome::Added);
        QCOMPARE(cart->count(), 1);
        // 0.350 + 0.420 = 0.77; QCOMPARE on doubles is fuzzy, so a binary rounding error does not
        // matter.
        QCOMPARE(cart->products().front()->unit_count, 0.77);
    }
};

QTEST_GUILESS_MAIN(TestScaleLabelScan)
#include "test_scale_label_scan.moc"
