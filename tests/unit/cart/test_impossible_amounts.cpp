/*
 * Checks that extreme prices, discounts and quantities end in bounded, finite amounts. One table
 * puts raw texts straight into a line and compares whether it can be sold, its total and its tax,
 * then sums it with a second product. The other tests press keys one at a time and look at what
 * the keypad leaves in the line. Every test builds its own product and keypad, so they share no
 * state and need no order.
 */
#include <QTest>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "models/cart/amount_limits.h"
#include "models/cart/cart_keypad.h"
#include "models/cart/cart_money.h"
#include "sample_product.h"

using Text = std::optional<std::string>;
// Lets a test table hold an optional text, so that a row can tell an absent value from a text.
Q_DECLARE_METATYPE(Text)

// Values no real sale has, from the server or the keypad: none reaches NaN, Infinity, a negative
// amount or an overflow.
class TestImpossibleAmounts : public QObject {
    Q_OBJECT

private slots:
    void serverValues_data()
    {
        QTest::addColumn<Text>("unitPrice");
        QTest::addColumn<Text>("inclusive");
        QTest::addColumn<Text>("discount");
        // The row values must have exactly the column's type, which is why the quantities below
        // end in LL and the 64-bit limit is cast to qint64: std::int64_t may be plain long.
        QTest::addColumn<qint64>("quantity");
        QTest::addColumn<bool>("sellable");
        QTest::addColumn<double>("total"); // line total with taxes
        QTest::addColumn<double>("tax");

        const Text none;
        // 3 x 11.5 = 34.5 with taxes, of which 3 x 1.5 = 4.5 is tax.
        QTest::newRow("ordinary line") << Text("10") << Text("11.5") << none << 3LL << true << 34.5 << 4.5;
        // The total does not need the unit price: it is still 3 x 11.5 = 34.5, though the line
        // cannot be sold.
        QTest::newRow("NaN price") << Text("NaN") << Text("11.5") << none << 3LL << false << 34.5 << 0.0;
        QTest::newRow("NaN inclusive price") << Text("10") << Text("NaN") << none << 3LL << false << 0.0 << 4.5;
        QTest::newRow("Infinity") << Text("Infinity") << Text("Infinity") << none << 1LL << false << 0.0 << 0.0;
        QTest::newRow("minus Infinity") << Text("-Infinity") << Text("-Infinity") << none << 1LL << false << 0.0
                                        << 0.0;
        QTest::newRow("beyond a double") << Text("1e400") << Text("1e400") << none << 1LL << false << 0.0 << 0.0;
        QTest::newRow("negative price") << Text("-15.59") << Text("-15.59") << none << 1LL << false << 0.0 << 0.0;
        QTest::newRow("dearer than the bound")
            << Text("1000000000001") << Text("1000000000001") << none << 1LL << false << 0.0 << 0.0;
        // The bound itself is allowed; the row above, one unit dearer, is not.
        QTest::newRow("at the bound") << Text("1000000000000") << Text("1000000000000") << none << 1LL << true
                                      << 1e12 << 0.0;
        // An absent price is not a bad one: it counts as 0 and the line stays sellable, unlike a
        // text such as NaN.
        QTest::newRow("absent prices read 0") << none << none << none << 1LL << true << 0.0 << 0.0;
        QTest::newRow("discount 150 counts as 100") << Text("10") << Text("11.5") << Text("150") << 3LL << true
                                                    << 0.0 << 0.0;
        QTest::newRow("negative discount counts as none")
            << Text("10") << Text("11.5") << Text("-50") << 3LL << true << 34.5 << 4.5;
        QTest::newRow("NaN discount counts as none")
            << Text("10") << Text("11.5") << Text("NaN") << 3LL << true << 34.5 << 4.5;
        // A bad quantity or discount is brought into range and leaves the line sellable; only the
        // rows with a bad price expect false.
        QTest::newRow("negative quantity counts as 0") << Text("10") << Text("11.5") << none << -5LL << true
                                                       << 0.0 << 0.0;
        QTest::newRow("quantity at the 64-bit limit")
            << Text("1000000000000") << Text("1000000000000") << none
            << qint64(std::numeric_limits<std::int64_t>::max()) << true << 1e12 * 9223372036854775807.0 << 0.0;
    }

    void serverValues()
    {
        QFETCH(Text, unitPrice);
        QFETCH(Text, inclusive);
        QFETCH(Text, discount);
        QFETCH(qint64, quantity);
        QFETCH(bool, sellable);
        QFETCH(double, total);
        QFETCH(double, tax);

        Product line = sampleProduct(1);
        line.unit_price = unitPrice;
        line.price_tax_inclusive = inclusive;
        line.discount = discount;
        line.unit_count = quantity;
        QCOMPARE(cart::sellable(line), sellable);
        // The two functions must agree: a line that cannot be sold has a reason to show, and one
        // that can has none.
        QCOMPARE(cart::priceProblem(line).empty(), sellable);

        const double lineTotal = cart::calculateFinalPrice(line);
        const double lineTax = cart::calculateTax(line);
        QCOMPARE(lineTotal, total);
        QCOMPARE(lineTax, tax);
        // A second, ordinary line shows that a bad one does not spoil the cart's sums, since one
        // NaN would turn the whole sum into NaN.
        const std::vector<Product> lines{line, sampleProduct(2)};
        for (const double amount : {lineTotal, lineTax, cart::calculateFinalPriceWithoutTaxes(line),
                                    cart::getTotalAmount(lines), cart::getTaxAmount(lines)}) {
            QVERIFY(std::isfinite(amount));
            QVERIFY(amount >= 0);
        }
    }

    void typedPrices_data()
    {
        QTest::addColumn<QString>("keys"); // digits, "." for the point
        QTest::addColumn<QString>("price");

        // The sample product's tax rate is 0.15: the price with taxes reaches the bound first.
        QTest::newRow("ordinary") << "1250" << "1250";
        // Eleven nines with 15 % tax are about 1.15e11, below the bound of 1e12. A twelfth nine
        // would give about 1.15e12, so that key and those after it change nothing.
        QTest::newRow("twenty nines stop at the bound") << QString(20, '9') << QString(11, '9');
        // As a number, 310 nines would be beyond the largest double, about 1.8e308.
        QTest::newRow("310 nines stop at the bound") << QString(310, '9') << QString(11, '9');
        QTest::newRow("a digit beyond the bound") << "1000000000000" << "100000000000";
        // Each digit after the point is rounded into the cents, as for any price.
        QTest::newRow("cents after the largest price") << QString(11, '9') + ".99" << QString(11, '9') + ".91";
    }

    void typedPrices()
    {
        QFETCH(QString, keys);
        QFETCH(QString, price);
        cart::Keypad keypad;
        keypad.setMode(cart::KeypadMode::Price);
        Product line = sampleProduct(1);
        // Keys go in one by one because the bound is applied at each press. The point needs its
        // own key code, as digitValue() gives -1 for it.
        for (const QChar key : keys)
            keypad.pressKey(&line, key == '.' ? cart::Keypad::pointKey : key.digitValue());
        QCOMPARE(QString::fromStdString(line.unit_price.value_or("")), price);
        QVERIFY(cart::sellable(line));
        QVERIFY(std::isfinite(cart::calculateFinalPrice(line)));
    }

    void typedQuantityAndDiscountStayBounded()
    {
        cart::Keypad keypad;
        Product line = sampleProduct(1);
        // No mode is set, so the keys go to the quantity. Forty nines would not fit in 64 bits;
        // the check for more than 0 would also notice a wrap to a negative number.
        for (int i = 0; i < 40; ++i)
            keypad.pressKey(&line, 9);
        QVERIFY(line.unit_count > 0 && line.unit_count <= cart::kMaxQuantity);

        keypad.setMode(cart::KeypadMode::Discount);
        for (int i = 0; i < 5; ++i)
            keypad.pressKey(&line, 9);
        QVERIFY(cart::discountPercent(line.discount) <= 100);
    }
};

// The class is declared in a .cpp file, so its moc file has to be included after it; without that
// the program would not link.
QTEST_GUILESS_MAIN(TestImpossibleAmounts)
#include "test_impossible_amounts.moc"
