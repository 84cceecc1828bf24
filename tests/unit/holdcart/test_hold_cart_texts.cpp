/*
 * Checks the strings built for held carts: totals, customer and date lines, and the lines for a
 * single product. Two builders make the input: one shapes a sample product by price, quantity and
 * discount, the other wraps products in a cart with a fixed date. Table-driven tests take their
 * row with QFETCH, so a column's name and type must be the same in the _data slot and in the test.
 * One case also sums the same products with the cart's own functions, which ties the held total to
 * the cart page.
 */
#include <QTest>

#include <optional>
#include <string>

#include "models/cart/cart_money.h"
#include "sample_product.h"
#include "screens/holdCart/hold_cart_texts.h"

namespace {

using Text = std::optional<std::string>;

// Starts from a sample product and overrides three fields. price_tax_inclusive stays as the sample
// has it, so the tests of totals set it afterwards.
Product line(Text unitPrice, std::int64_t quantity, Text discount)
{
    Product product = sampleProduct(1);
    product.unit_price = std::move(unitPrice);
    product.unit_count = quantity;
    product.discount = std::move(discount);
    return product;
}

HoldCartModel held(std::vector<Product> products)
{
    HoldCartModel cart;
    cart.date = "2026-12-15 15:30:00";
    cart.products = std::move(products);
    return cart;
}

} // namespace

// Lets the optional text travel through QVariant as a test column. It has to stand at global
// scope, ahead of the first addColumn or QFETCH that uses Text.
Q_DECLARE_METATYPE(Text)

// What the held-cart cards and details say, in English.
class TestHoldCartTexts : public QObject {
    Q_OBJECT

private slots:
    // The card and the details show the total of the cart that was held: taxes and discounts in,
    // in the currency's decimals.
    void totalIsTheCartTotal_data()
    {
        QTest::addColumn<Text>("unitPrice");
        QTest::addColumn<Text>("inclusive");
        QTest::addColumn<qint64>("quantity");
        QTest::addColumn<Text>("discount");
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("details");
        // 2 x 11.5 is 23, less 10 % is 20.70. The total starts from the tax-inclusive price; the
        // unit price of 10.0 would give $18.00.
        QTest::newRow("two at 11.5, 10 % off")
            << Text("10.0") << Text("11.5") << qint64(2) << Text("10") << "$20.70"
            << "Total-$20.70";
        QTest::newRow("no discount") << Text("10") << Text("11.5") << qint64(2) << Text() << "$23.00"
                                     << "Total-$23.00";
        // An empty discount text must count as no discount, with the same 2 x 11.5 = 23.00 as the
        // row before.
        QTest::newRow("empty discount") << Text("10") << Text("11.5") << qint64(2) << Text("") << "$23.00"
                                        << "Total-$23.00";
        // 25.875 less 2.5875 is 23.2875.
        QTest::newRow("edited price") << Text("7.5") << Text("8.625") << qint64(3) << Text("10") << "$23.29"
                                      << "Total-$23.29";
        // With neither price set the line is worth zero, whatever its quantity and discount.
        QTest::newRow("no price") << Text() << Text() << qint64(3) << Text("5") << "$0.00"
                                  << "Total-$0.00";
    }

    void totalIsTheCartTotal()
    {
        QFETCH(Text, unitPrice);
        QFETCH(Text, inclusive);
        QFETCH(qint64, quantity);
        QFETCH(Text, discount);
        QFETCH(QString, card);
        QFETCH(QString, details);
        Product product = line(unitPrice, quantity, discount);
        product.price_tax_inclusive = inclusive;
        const HoldCartModel cart = held({product});
        QCOMPARE(holdcart::cardTotal(cart, "$", 2), card);
        QCOMPARE(holdcart::totalLine(cart, "$", true, 2), details);
    }

    // 52.44 before taxes (26.22 + 3 x 8.74, 52.440000000000005 in doubles), 59.27 with them: the card
    // shows what the cart page showed, not the amount before taxes.
    void heldCartShowsTheCartPageTotal()
    {
        // The total with taxes comes from 29.63 + 3 x 9.88 = 29.63 + 29.64 = 59.27, of which 6.83
        // is tax.
        Product first = line("26.22", 1, std::nullopt);
        first.price_tax_inclusive = "29.63";
        Product second = line("8.74", 3, std::nullopt);
        second.price_tax_inclusive = "9.88";
        const std::vector<Product> lines{first, second};
        QCOMPARE(money::text(cart::totalAmount(lines, 2), 2), std::string("59.27"));
        QCOMPARE(money::text(cart::totalAmount(lines, 2) - cart::taxAmount(lines, 2), 2),
                 std::string("52.44"));

        const HoldCartModel cart = held(lines);
        QCOMPARE(holdcart::cardTotal(cart, "$", 2), QString("$59.27"));
        QCOMPARE(holdcart::totalLine(cart, "€", false, 2), QString("Total-59.27€"));
        QCOMPARE(holdcart::total(HoldCartModel{}, 2), money::Minor(0));
        // Without decimals each line is rounded first, as the cart does: 30 + 30.
        QCOMPARE(holdcart::cardTotal(cart, "¥", 0), QString("¥60"));
    }

    void customerAndDate()
    {
        HoldCartModel cart = held({});
        QCOMPARE(holdcart::customerName(cart), QString());
        QCOMPARE(holdcart::cardDate(cart), QString("Date - 2026-12-15 15:30:00"));
        QCOMPARE(holdcart::dateLine(cart), QString("Date :           2026-12-15 15:30:00"));
        // A customer that is present but has no name still gives the label alone; the first check
        // covers a cart with no customer.
        cart.customer = Customer{};
        QCOMPARE(holdcart::customerLine(cart), QString("Customer :  "));
        cart.customer->name = "Ada";
        QCOMPARE(holdcart::customerLine(cart), QString("Customer :  Ada"));
        // Stamps stored on the 12-hour clock before are shown as they are.
        cart.date = "2024-05-01 03:30:00";
        QCOMPARE(holdcart::cardDate(cart), QString("Date - 2024-05-01 03:30:00"));
        // Without a date the labels stay. The card's line then ends in two spaces instead of one,
        // while the details line keeps its usual spacing.
        cart.date.reset();
        QCOMPARE(holdcart::cardDate(cart), QString("Date -  "));
        QCOMPARE(holdcart::dateLine(cart), QString("Date :           "));
    }

    void productLines_data()
    {
        QTest::addColumn<Text>("unitPrice");
        QTest::addColumn<bool>("symbolBefore");
        QTest::addColumn<Text>("discount");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("discountText");
        QTest::newRow("before, with discount") << Text("9.50") << true << Text("10") << "Unit price : $9.50"
                                               << "With 10%";
        QTest::newRow("after, no discount") << Text("9.50") << false << Text() << "Unit price : 9.50$" << "";
        // A missing price reads differently by symbol position: nothing follows a leading symbol,
        // but a 0 stands before a trailing one.
        QTest::newRow("no price, before") << Text() << true << Text("") << "Unit price : $" << "";
        QTest::newRow("no price, after") << Text() << false << Text("2.5") << "Unit price : 0$" << "With 2.5%";
    }

    void productLines()
    {
        QFETCH(Text, unitPrice);
        QFETCH(bool, symbolBefore);
        QFETCH(Text, discount);
        QFETCH(QString, price);
        QFETCH(QString, discountText);
        const Product product = line(unitPrice, 3, discount);
        QCOMPARE(holdcart::unitPriceLine(product, "$", symbolBefore), price);
        QCOMPARE(holdcart::quantityLine(product), QString("Quantity : 3"));
        QCOMPARE(holdcart::discountLine(product), discountText);
    }
};

// The test slots are found through generated meta-object code. As the class is declared in a
// source file and not a header, its .moc has to be included after it.
QTEST_GUILESS_MAIN(TestHoldCartTexts)
#include "test_hold_cart_texts.moc"
