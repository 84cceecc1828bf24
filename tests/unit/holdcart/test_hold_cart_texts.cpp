#include <QTest>

#include <optional>
#include <string>

#include "sample_product.h"
#include "screens/holdCart/hold_cart_texts.h"

namespace {

using Text = std::optional<std::string>;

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

Q_DECLARE_METATYPE(Text)

// What the held-cart cards and details say, in English.
class TestHoldCartTexts : public QObject {
    Q_OBJECT

private slots:
    // The card shows the details total: quantity and discount count, not the tax-inclusive price.
    void totalCountsQuantityAndDiscount_data()
    {
        QTest::addColumn<Text>("unitPrice");
        QTest::addColumn<qint64>("quantity");
        QTest::addColumn<Text>("discount");
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("details");
        QTest::newRow("two at 10.0, 10 % off") << Text("10.0") << qint64(2) << Text("10") << "$18.0" << "Total-$18.0";
        QTest::newRow("no discount") << Text("10") << qint64(2) << Text() << "$20.0" << "Total-$20.0";
        QTest::newRow("empty discount") << Text("10") << qint64(2) << Text("") << "$20.0" << "Total-$20.0";
        QTest::newRow("edited price") << Text("7.5") << qint64(3) << Text("10") << "$20.25" << "Total-$20.25";
        QTest::newRow("no price") << Text() << qint64(3) << Text("5") << "$0.0" << "Total-$0.0";
    }

    void totalCountsQuantityAndDiscount()
    {
        QFETCH(Text, unitPrice);
        QFETCH(qint64, quantity);
        QFETCH(Text, discount);
        QFETCH(QString, card);
        QFETCH(QString, details);
        const HoldCartModel cart = held({line(unitPrice, quantity, discount)});
        QCOMPARE(holdcart::cardTotal(cart, "$"), card);
        QCOMPARE(holdcart::totalLine(cart, "$", true), details);
    }

    void totalAddsEveryLineAndPlacesTheSymbol()
    {
        const HoldCartModel cart = held({line("10", 2, "10"), line("2.5", 1, std::nullopt)});
        QCOMPARE(holdcart::total(cart), 20.5);
        // The card puts the symbol first whatever the shop's position; the details follow it.
        QCOMPARE(holdcart::cardTotal(cart, "€"), QString("€20.5"));
        QCOMPARE(holdcart::totalLine(cart, "€", false), QString("Total-20.5€"));
        QCOMPARE(holdcart::total(HoldCartModel{}), 0.0);
    }

    void customerAndDate()
    {
        HoldCartModel cart = held({});
        QCOMPARE(holdcart::customerName(cart), QString());
        QCOMPARE(holdcart::cardDate(cart), QString("Date - 2026-12-15 15:30:00"));
        QCOMPARE(holdcart::dateLine(cart), QString("Date :           2026-12-15 15:30:00"));
        cart.customer = Customer{};
        QCOMPARE(holdcart::customerLine(cart), QString("Customer :  "));
        cart.customer->name = "Ada";
        QCOMPARE(holdcart::customerLine(cart), QString("Customer :  Ada"));
        // Stamps stored on the 12-hour clock before are shown as they are.
        cart.date = "2024-05-01 03:30:00";
        QCOMPARE(holdcart::cardDate(cart), QString("Date - 2024-05-01 03:30:00"));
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

QTEST_GUILESS_MAIN(TestHoldCartTexts)
#include "test_hold_cart_texts.moc"
