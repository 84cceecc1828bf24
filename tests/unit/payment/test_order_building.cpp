/*
 * Checks the steps from a paid cart to a stored order: the number and name of the order, the JSON
 * of its lines and payments, and the amounts typed on the way. Two helpers make small payments and
 * products, which go into the building functions as plain values. The typed amounts go through the
 * shared PaymentProvider instead, so that test empties it before use. Several expectations are
 * whole JSON texts, which also fix the sequence of keys and whether a number is written as 0 or
 * 0.0.
 */
#include <QTest>
#include <QTimeZone>

#include "models/order/order_builder.h"
#include "screens/paymentSelection/order_naming.h"
#include "state/payment_provider.h"

namespace {

// An unset tendered amount means that nothing was typed yet, while empty text means that the field
// was emptied.
Payment method(std::int64_t id, const char* name, const char* type, std::optional<std::string> tendered)
{
    Payment payment;
    payment.id = id;
    payment.name = name;
    payment.type = type;
    payment.amountTendered = std::move(tendered);
    return payment;
}

// Name and picture follow from the id, which keeps the JSON expected below easy to write by hand.
// Prices are decimal texts, without and with tax.
Product line(std::int64_t id, const char* unitPrice, const char* inclusive, std::int64_t quantity,
             std::optional<std::string> discount)
{
    Product product;
    product.id = id;
    product.display_name = "Item " + std::to_string(id);
    product.image_url = "http://img/" + std::to_string(id);
    product.unit_price = unitPrice;
    product.price_tax_inclusive = inclusive;
    product.unit_count = quantity;
    product.discount = std::move(discount);
    return product;
}

} // namespace

class TestOrderBuilding : public QObject {
    Q_OBJECT

private slots:
    void padding_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("padded");
        // The width is not the length of the result: with 5, "7" comes out with four characters
        // and "12345" with six. Text longer than the width is left alone. These strings go into
        // order references, so the exact zeros matter.
        QTest::newRow("session 7") << "7" << 5 << "0007";
        QTest::newRow("session 12") << "12" << 5 << "0012";
        QTest::newRow("session 123") << "123" << 5 << "00123";
        QTest::newRow("session 12345") << "12345" << 5 << "012345";
        QTest::newRow("session 123456") << "123456" << 5 << "123456";
        QTest::newRow("login 1") << "1" << 3 << "001";
        QTest::newRow("login 12") << "12" << 3 << "012";
        QTest::newRow("login 123") << "123" << 3 << "0123";
        QTest::newRow("login 1234") << "1234" << 3 << "1234";
    }

    void padding()
    {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(QString, padded);
        QCOMPARE(QString::fromStdString(ordernaming::pad(text.toStdString(), width)), padded);
    }

    void stampIsOnTheTwentyFourHourClockAndUniquePerInstallation()
    {
        // A fixed UTC time makes both the date text and the seconds independent of the machine's
        // time zone.
        const QDateTime afternoon(QDate(2026, 12, 15), QTime(15, 30, 5, 700), QTimeZone::utc());
        // The stamp counts microseconds but starts from whole seconds, so the 700 milliseconds
        // above are dropped.
        const std::int64_t second = afternoon.toSecsSinceEpoch() * 1'000'000;

        // The last argument is the stamp of the sale before, and 0 leaves the clock's value as it
        // is. Session 7 and login 12 appear in the reference as padded by the rules above.
        const auto first = ordernaming::makeStamp(7, 12, afternoon, 0);
        QCOMPARE(first.creationDate, std::string("2026-12-15 15:30:05"));
        QCOMPARE(first.micros, second);
        QCOMPARE(first.reference, "0007-012-" + std::to_string(second));
        QCOMPARE(first.name, "kest 0007-012-" + std::to_string(second));

        // A second sale in the same second moves just past the first; the date it shows stays.
        const auto next = ordernaming::makeStamp(7, 12, afternoon, first.micros);
        QCOMPARE(next.micros, second + 1);
        QVERIFY(next.name != first.name);
        QCOMPARE(next.creationDate, first.creationDate);
    }

    void linesFollowTheCart()
    {
        // 10 x 3 with 15 % off: the subtotals are the cart's line amounts, in cents (34.5 - 5.175 is 29.33).
        const std::vector<Product> lines{line(1, "10", "11.5", 3, "15"),
                                         line(2, "10", "11.5", 3, std::nullopt)};
        const OrderUploadBody body = orderbuild::buildUploadBody(lines, {}, std::nullopt, {});
        const json::Json sent = body.toJson()["orders"][0]["lines"];
        // Before tax, 30 less 15 % leaves 25.5 with 4.5 taken off. The unit price stays the
        // product's own text while the subtotals are numbers, and the discount is 15.0 when given
        // but the integer 0 when missing.
        QCOMPARE(
            json::toText(sent[0]),
            std::string(
                R"({"display_name":"Item 1","image_url":"http://img/1","product_id":1,"price_unit":"10",)"
                R"("price_subtotal":25.5,"price_subtotal_incl":29.33,"qty":3,"discount":15.0,)"
                R"("discountAmount":4.5,"id":"0"})"));
        QCOMPARE(
            json::toText(sent[1]),
            std::string(
                R"({"display_name":"Item 2","image_url":"http://img/2","product_id":2,"price_unit":"10",)"
                R"("price_subtotal":30.0,"price_subtotal_incl":34.5,"qty":3,"discount":0,)"
                R"("discountAmount":0.0,"id":"0"})"));
    }

    void paymentsNameTotalsAndEntries()
    {
        // The voucher is of type cash but its field is empty, so it shows up in the names and
        // entries without adding money.
        const std::vector<Payment> payments{method(1, "Cash", "cash", "50"), method(2, "Bank", "bank", "30"),
                                            method(3, "Card", "card", "7"), method(4, "Voucher", "cash", "")};
        QCOMPARE(orderbuild::paymentName(payments), std::string("Cash + Bank + Card + Voucher"));
        QCOMPARE(orderbuild::paymentName({payments[1]}), std::string("Bank"));

        // Amounts are added by type to the sums passed in: 100 + 50 is the cash and 5 + 30 the
        // bank. The card's 7 goes into neither.
        const auto totals = orderbuild::addPayments({100.0, 5.0}, payments, 2);
        QCOMPARE(totals.cash, 150.0);
        QCOMPARE(totals.bank, 35.0);

        const OrderUploadBody body =
            orderbuild::buildUploadBody({line(1, "80", "80", 1, std::nullopt)}, payments, std::nullopt, {});
        QCOMPARE(json::toText(body.toJson()["orders"][0]["payment_ids"]),
                 std::string(R"([{"amount":50.0,"payment_id":1},{"amount":30.0,"payment_id":2},)"
                             R"({"amount":7.0,"payment_id":3},{"amount":0,"payment_id":4}])"));
        // 50 + 30 + 7 make 87, and the line costs 80, so 7 goes back.
        QCOMPARE(body.amount_paid, 87.0);
        QCOMPARE(body.amount_return, 7.0);

        // Stored, the integer 0 reads back as 0.0, and the order carries the payment name.
        const OrderModel stored = orderbuild::storedOrder(body, std::nullopt, payments, "unsync");
        const json::Json order = stored.toJson()["orders"][0];
        QCOMPARE(json::toText(order["payment_ids"][3]), std::string(R"({"amount":0.0,"payment_id":4})"));
        QCOMPARE(order["paymentName"].get<std::string>(), std::string("Cash + Bank + Card + Voucher"));
        QCOMPARE(stored.toJson()["sync_status"].get<std::string>(), std::string("unsync"));
    }

    void amountRules_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("tendered");
        QTest::addColumn<QString>("returned");
        QTest::addColumn<double>("paid");
        // Total 80: the first method of the table shows the change, the others what was typed.
        QTest::newRow("first, 100") << 0 << "100"
                                    << "100"
                                    << "20.00" << 100.0;
        QTest::newRow("first, 50") << 0 << "50"
                                   << "50"
                                   << "-30.00" << 50.0;
        QTest::newRow("other, 30") << 1 << "30"
                                   << "30"
                                   << "30.00" << 30.0;
        QTest::newRow("exactly 0 is no amount") << 1 << "0"
                                                << "0"
                                                << "0.00" << 0.0;
        QTest::newRow("0.0 is an amount of 0") << 1 << "0.0"
                                               << "0.0"
                                               << "0.00" << 0.0;
        // Emptying the field clears the change too, so that it does not show the whole total as
        // missing.
        QTest::newRow("first, emptied") << 0 << ""
                                        << ""
                                        << "" << 0.0;
        // Not a number yet: what was recorded before stays.
        QTest::newRow("lone minus") << 0 << "-"
                                    << "12"
                                    << "-68.00" << 12.0;
        QTest::newRow("lone point") << 1 << "."
                                    << "12"
                                    << "12.00" << 12.0;
        // Digits alone do not make an amount acceptable: thirteen of them are refused and the 12
        // recorded before stays.
        QTest::newRow("thirteen digits") << 1 << "1234567890123"
                                         << "12"
                                         << "12.00" << 12.0;
    }

    void amountRules()
    {
        QFETCH(int, position);
        QFETCH(QString, typed);
        QFETCH(QString, tendered);
        QFETCH(QString, returned);
        QFETCH(double, paid);

        PaymentProvider& provider = PaymentProvider::instance();
        // The provider outlives the row, so payments left by the row before would count in the
        // paid sum.
        provider.removeSelectedList();
        auto payment = std::make_shared<Payment>(method(1, "Cash", "cash", std::nullopt));
        provider.addPayment(payment);
        // Adding the same payment again must not list it twice, or its amount would be counted
        // double.
        provider.addPayment(payment);
        QCOMPARE(provider.selectedPayments().size(), std::size_t(1));
        // Records 12 first, so that refused text has something to leave in place. Against a total
        // of 80 this shows 12 - 80 = -68.00 in the first position and 12.00 in another.
        provider.updateReturn(position, payment, 80.0, "12");
        provider.updateReturn(position, payment, 80.0, typed.toStdString());
        // The question mark keeps an amount that was never set apart from one that is set to empty
        // text.
        QCOMPARE(QString::fromStdString(payment->amountTendered.value_or("?")), tendered);
        QCOMPARE(QString::fromStdString(payment->amountReturned.value_or("?")), returned);
        QCOMPARE(provider.getTotalAmountPaidByCustomer(), paid);

        // Unticking forgets the amounts: the paid amount drops, the change shows empty.
        provider.deletePayment(payment);
        QCOMPARE(provider.getTotalAmountPaidByCustomer(), 0.0);
        // The change is set to empty text here, not unset.
        QCOMPARE(payment->amountReturned, std::optional<std::string>(""));
    }
};

QTEST_GUILESS_MAIN(TestOrderBuilding)
#include "test_order_building.moc"
