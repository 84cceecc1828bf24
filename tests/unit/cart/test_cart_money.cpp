/*
 * Checks the cart arithmetic: line amounts with and without taxes, tax, cart totals, the tax rate
 * derived from two prices, and the effect of editing a unit price. The tables build a Product from
 * text fields through line(), call the cart functions and compare either the raw double or the
 * two-decimal text from shown(). Special attention goes to fields that are missing, empty, or hold
 * a rate that is not finite.
 */
#include <QTest>

#include <memory>

#include "models/cart/cart_money.h"
#include "utils/numbers.h"

namespace {

// Marks a text field as missing in the data tables (an empty QString is a real, empty text).
const QString absent = QStringLiteral("<absent>");

std::optional<std::string> text(const QString& value)
{
    if (value == absent) {
        return std::nullopt;
    }
    return value.toStdString();
}

// Quantity comes fourth here, whereas the helper of the same name in the keypad tests takes it
// first.
Product line(const QString& unitPrice, const QString& inclusive, const QString& unitTax, qint64 quantity,
             const QString& discount)
{
    Product product;
    product.unit_price = text(unitPrice);
    product.price_tax_inclusive = text(inclusive);
    product.unitTax = text(unitTax);
    product.unit_count = quantity;
    product.discount = text(discount);
    return product;
}

QString shown(double amount)
{
    return QString::fromStdString(numbers::twoDecimals(amount));
}

} // namespace

class TestCartMoney : public QObject {
    Q_OBJECT

private slots:
    void lineAmounts_data()
    {
        QTest::addColumn<QString>("unitPrice");
        QTest::addColumn<QString>("inclusive");
        QTest::addColumn<QString>("unitTax");
        // Row values must have exactly the column's type, hence the LL suffix on the quantities.
        QTest::addColumn<qint64>("quantity");
        QTest::addColumn<QString>("discount");
        QTest::addColumn<double>("withTaxes");
        QTest::addColumn<double>("withoutTaxes");
        QTest::addColumn<double>("tax");

        // With taxes 11.5 * 3 * 0.9 = 31.05, without taxes 10 * 3 * 0.9 = 27, and the tax is 27 *
        // 0.15 = 4.05.
        QTest::newRow("worked example") << "10"
                                        << "11.5"
                                        << "0.15" << 3LL << "10" << 31.05 << 27.0 << 4.05;
        QTest::newRow("quantity 0 stays 0") << "10"
                                            << "11.5"
                                            << "0.15" << 0LL << "10" << 0.0 << 0.0 << 0.0;
        QTest::newRow("discount 100") << "10"
                                      << "11.5"
                                      << "0.15" << 2LL << "100" << 0.0 << 0.0 << 0.0;
        QTest::newRow("empty discount is none") << "10"
                                                << "11.5"
                                                << "0.15" << 2LL << "" << 23.0 << 20.0 << 3.0;
        QTest::newRow("absent discount") << "10"
                                         << "11.5"
                                         << "0.15" << 2LL << absent << 23.0 << 20.0 << 3.0;
        // The keypad can leave a discount such as "50." while typing, and it must count as 50: 10
        // * 0.5 = 5.
        QTest::newRow("discount with trailing point") << "10"
                                                      << "10"
                                                      << "0" << 1LL << "50." << 5.0 << 5.0 << 0.0;
        // When both price texts are the same the tax is 0, whatever the rate says.
        QTest::newRow("identical price texts have no tax") << "12.00"
                                                           << "12.00"
                                                           << "0.15" << 2LL << absent << 24.0 << 24.0 << 0.0;
        QTest::newRow("both prices absent")
            << absent << absent << "0.15" << 2LL << absent << 0.0 << 0.0 << 0.0;
        // The comparison is made on the text, not the number: "12" and "12.0" differ, so the rate
        // applies and 12 * 0.15 = 1.8.
        QTest::newRow("equal values in other texts are taxed")
            << "12"
            << "12.0"
            << "0.15" << 1LL << absent << 12.0 << 12.0 << 1.8;
        // The amount without taxes is 0 here, and 0 times infinity would be NaN. Counting the rate
        // as 0 keeps NaN out of the tax and of any total it is added to.
        QTest::newRow("infinite rate counts as 0") << "0"
                                                   << "5"
                                                   << "Infinity" << 2LL << absent << 10.0 << 0.0 << 0.0;
        QTest::newRow("undefined rate counts as 0") << "4"
                                                    << "5"
                                                    << "NaN" << 1LL << "10" << 4.5 << 3.6 << 0.0;
    }
    void lineAmounts()
    {
        QFETCH(QString, unitPrice);
        QFETCH(QString, inclusive);
        QFETCH(QString, unitTax);
        QFETCH(qint64, quantity);
        QFETCH(QString, discount);
        QFETCH(double, withTaxes);
        QFETCH(double, withoutTaxes);
        QFETCH(double, tax);

        const Product product = line(unitPrice, inclusive, unitTax, quantity, discount);
        // QCOMPARE allows doubles a tiny relative difference, so rounding noise in the last digits
        // does not fail a row. Where 0.0 is expected the result has to be exactly zero.
        QCOMPARE(cart::calculateFinalPrice(product), withTaxes);
        QCOMPARE(cart::calculateFinalPriceWithoutTaxes(product), withoutTaxes);
        QCOMPARE(cart::calculateTax(product), tax);
    }

    void workedExampleAsShown()
    {
        const Product product = line("10", "11.5", "0.15", 3, "10");
        QCOMPARE(shown(cart::calculateFinalPrice(product)), QStringLiteral("31.05"));
        QCOMPARE(shown(cart::calculateFinalPriceWithoutTaxes(product)), QStringLiteral("27.00"));
        QCOMPARE(shown(cart::calculateTax(product)), QStringLiteral("4.05"));
    }

    void cartSumsLinesInOrder()
    {
        const std::vector<Product> lines{line("10", "11.5", "0.15", 3, "10"),
                                         line("10", "11.5", "0.15", 0, ""),
                                         line("12.00", "12.00", "0.15", 2, "")};
        // The lines contribute 31.05, 0 for the zero quantity, and 24.00. Only the first carries
        // tax, since the third has identical price texts.
        QCOMPARE(shown(cart::getTotalAmount(lines)), QStringLiteral("55.05"));
        QCOMPARE(shown(cart::getTaxAmount(lines)), QStringLiteral("4.05"));

        std::vector<std::shared_ptr<Product>> shared;
        for (const Product& product : lines) {
            shared.push_back(std::make_shared<Product>(product));
        }
        // The totals also accept lines held by shared pointer and must give the same result for
        // the same products in the same order.
        QCOMPARE(cart::getTotalAmount(shared), cart::getTotalAmount(lines));
        QCOMPARE(cart::getTaxAmount(shared), cart::getTaxAmount(lines));
    }

    void emptyCartIsZero()
    {
        QCOMPARE(cart::getTotalAmount(std::vector<Product>{}), 0.0);
        QCOMPARE(cart::getTaxAmount(std::vector<Product>{}), 0.0);
    }

    void taxRateText_data()
    {
        QTest::addColumn<QString>("unitPrice");
        QTest::addColumn<QString>("inclusive");
        QTest::addColumn<QString>("expected");
        // The expected rates match (inclusive - unit) / unit, here (11.5 - 10) / 10 = 0.15.
        QTest::newRow("15 percent") << "10"
                                    << "11.5"
                                    << "0.15";
        QTest::newRow("untaxed") << "8"
                                 << "8"
                                 << "0.0";
        // Division by a unit price of 0 gives infinity for 5 / 0 and NaN for 0 / 0. Both are
        // returned as text, which is why the other functions must treat such rates as 0.
        QTest::newRow("free product with a tax-inclusive price") << "0"
                                                                 << "5"
                                                                 << "Infinity";
        QTest::newRow("free product") << "0"
                                      << "0"
                                      << "NaN";
    }
    void taxRateText()
    {
        QFETCH(QString, unitPrice);
        QFETCH(QString, inclusive);
        QFETCH(QString, expected);
        // The product's own tax field is left missing, so the rate can come only from the two
        // prices.
        QCOMPARE(QString::fromStdString(cart::taxRateText(line(unitPrice, inclusive, absent, 1, absent))),
                 expected);
    }

    void priceEditing_data()
    {
        QTest::addColumn<QString>("unitTax");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("inclusive");
        QTest::newRow("worked example") << "0.15"
                                        << "20"
                                        << "23.0";
        QTest::newRow("no rate") << absent << "12.5"
                                 << "12.5";
        // The price keeps its trailing point as typed but is read as 12 for the computation: 12 *
        // 1.5 = 18.0.
        QTest::newRow("trailing point") << "0.5"
                                        << "12."
                                        << "18.0";
        QTest::newRow("infinite rate counts as 0") << "Infinity"
                                                   << "7"
                                                   << "7.0";
        QTest::newRow("undefined rate counts as 0") << "NaN"
                                                    << "7"
                                                    << "7.0";
    }
    void priceEditing()
    {
        QFETCH(QString, unitTax);
        QFETCH(QString, price);
        QFETCH(QString, inclusive);
        Product product = line("10", "11.5", unitTax, 3, "10");
        cart::setUnitPrice(product, price.toStdString());
        // The "-" fallback matches no expected price, so a field left unset fails the comparison.
        QCOMPARE(QString::fromStdString(product.unit_price.value_or("-")), price);
        QCOMPARE(QString::fromStdString(product.price_tax_inclusive.value_or("-")), inclusive);
    }

    void editedPriceReachesTheTotal()
    {
        Product product = line("10", "11.5", "0.15", 3, "10");
        cart::setUnitPrice(product, "20");
        // The edit also updates the inclusive price to 23, which the total is built on: 23 * 3 *
        // 0.9 = 62.1. With the old 11.5 it would still be 31.05.
        QCOMPARE(cart::calculateFinalPrice(product), 62.1);
        QCOMPARE(shown(cart::calculateFinalPrice(product)), QStringLiteral("62.10"));
    }
};

QTEST_GUILESS_MAIN(TestCartMoney)
#include "test_cart_money.moc"
