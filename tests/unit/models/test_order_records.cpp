/*
 * Checks the JSON of orders, their lines and payments in three settings: records read and written
 * back, input of a wrong kind, and the body built for upload. The first two are driven by rows
 * that pick a record by name from a table. The upload tests share one sample sale: its layout is
 * compared as text, then it is converted to the stored order model, completed, written and read
 * again. The sale and its expected payment and line texts belong together, so a change to one
 * needs the same change in the others.
 */
#include <QTest>

#include "models/order/order_model.h"
#include "models/order/order_upload_body.h"
#include "models/payment/payment.h"
#include "record_test_support.h"

namespace {

// OrderUploadBody is not listed because the tests below only write it; they read its JSON back as
// an OrderModel.
const RoundTrips records = {
    {"PaymentIds", roundTripOf<PaymentIds>()},
    {"Line", roundTripOf<Line>()},
    {"Order", roundTripOf<Order>()},
    {"OrderModel", roundTripOf<OrderModel>()},
    {"OrderData", roundTripOf<OrderData>()},
    {"Payment", roundTripOf<Payment>()},
    {"PaymentResponse", roundTripOf<PaymentResponse>()},
};

// An order read from "{}" writes these 13 keys, each null. Replacing "name":null in it leaves
// paymentName and username alone, because the pattern begins with the quote before name.
const char* const kEmptyOrder =
    R"({"payment_ids":null,"payment_method_id":null,"paymentName":null,"username":null,"lines":null,)"
    R"("id":null,"name":null,"amount_paid":null,"amount_total":null,"partner_id":null,)"
    R"("creation_date":null,"amount_return":null,"config_id":null})";

// A sale of two lines (one discounted), paid with a typed cash amount and an untyped card.
OrderUploadBody smallSale()
{
    OrderUploadBody body;
    body.config_id = 3;
    body.session_id = 7;
    // Each entry is an amount and a payment id. The second amount is left out on purpose to show
    // what a missing amount turns into.
    body.payments = {{50.0, 1}, {std::nullopt, 2}};
    // Values are given by position, in the order the keys appear in kSmallSaleLines. The "id":"0"
    // at the end of each written line is not set here. Cake has neither an image nor a discount.
    body.lines = {
        {"Tea", "https://x/t.png", 42, "10", 26.0, 6.0, 3, 15.0, 4.5},
        {"Cake", std::nullopt, 43, "10", 30.0, 10.0, 3, std::nullopt, 0.0},
    };
    body.id = "0007-012-1700000000";
    body.name = "kest 0007-012-1700000000";
    body.amount_paid = 50.0;
    body.amount_total = "64.9";
    body.partner_id = 12;
    // Computed rather than typed in, because the double result is not exactly -14.9; the expected
    // texts carry the digits -14.900000000000006.
    body.amount_return = 50.0 - 64.9;
    body.creation_date = "2023-11-14 03:30:05";
    body.user_id = 9;
    return body;
}

// The missing amount is written as the integer 0, while a given amount keeps its decimal form,
// 50.0.
const char* const kSmallSalePayments = R"([{"amount":50.0,"payment_id":1},{"amount":0,"payment_id":2}])";

// Missing values differ by field: Cake's image_url becomes null and its discount the integer 0.
// Its discountAmount was given as 0.0 and stays 0.0.
const char* const kSmallSaleLines =
    R"([{"display_name":"Tea","image_url":"https://x/t.png","product_id":42,"price_unit":"10",)"
    R"("price_subtotal":26.0,"price_subtotal_incl":6.0,"qty":3,"discount":15.0,"discountAmount":4.5,)"
    R"("id":"0"},)"
    R"({"display_name":"Cake","image_url":null,"product_id":43,"price_unit":"10","price_subtotal":30.0,)"
    R"("price_subtotal_incl":10.0,"qty":3,"discount":0,"discountAmount":0.0,"id":"0"}])";

} // namespace

class TestOrderRecords : public QObject {
    Q_OBJECT

private slots:
    void writesEveryKeyInOrder_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");

        // amount is a decimal field, so an integer 0 is written back as 0.0. The stored order
        // further down depends on this.
        QTest::newRow("payment integer 0 becomes 0.0") << "PaymentIds"
                                                       << R"({"payment_id":3,"amount":0})"
                                                       << R"({"amount":0.0,"payment_id":3})";
        // The id is cut off, 3.9 to 3, while the amount keeps its fraction.
        QTest::newRow("payment id truncated") << "PaymentIds"
                                              << R"({"amount":12.25,"payment_id":3.9})"
                                              << R"({"amount":12.25,"payment_id":3})";
        // qty is whole and goes from 2.0 to 2; discount and price_subtotal_incl are decimal and go
        // from 10 to 10.0 and from 13 to 13.0.
        QTest::newRow("line qty 2.0 reads 2")
            << "Line"
            << R"({"id":"0","discountAmount":1.5,"discount":10,"qty":2.0,"price_subtotal_incl":13,)"
               R"("price_subtotal":18.5,"price_unit":"10","product_id":42,"image_url":null,)"
               R"("display_name":"Tea"})"
            << R"({"display_name":"Tea","image_url":null,"product_id":42,"price_unit":"10",)"
               R"("price_subtotal":18.5,"price_subtotal_incl":13.0,"qty":2,"discount":10.0,)"
               R"("discountAmount":1.5,"id":"0"})";
        QTest::newRow("order without config_id") << "Order"
                                                 << "{}" << kEmptyOrder;
        // partner_id keeps the false it was sent, amount_paid 5 gains a decimal, and a negative
        // amount_return is accepted.
        QTest::newRow("order keeps partner as sent")
            << "Order"
            << R"({"partner_id":false,"amount_return":-0.1,"amount_paid":5})"
            << QString(kEmptyOrder)
                   .replace(R"("partner_id":null)", R"("partner_id":false)")
                   .replace(R"("amount_paid":null)", R"("amount_paid":5.0)")
                   .replace(R"("amount_return":null)", R"("amount_return":-0.1)");
        // config_id is text here and session_id a number, so "3" keeps its quotes while 7.0
        // becomes 7. The nested order and customer are each written with their full set of keys.
        QTest::newRow("order model with its order and customer")
            << "OrderModel"
            << R"({"sync_status":"unsync","customer":{"id":12.0,"name":"Ann"},"orders":[{"name":"kest 1"}],)"
               R"("session_id":7.0,"config_id":"3"})"
            << QString(R"({"config_id":"3","session_id":7,"orders":[%1],"customer":{"id":12,"name":"Ann",)"
                       R"("street":null,"state_id":null,"city":null,"vat":null,"country_id":null,)"
                       R"("property_product_pricelist":null,"phone":null,"zip":null,)"
                       R"("property_account_position_id":null,"email":null,"barcode":null,"mobile":null,)"
                       R"("write_date":null,"sync_status":null},"sync_status":"unsync"})")
                   .arg(QString(kEmptyOrder).replace(R"("name":null)", R"("name":"kest 1")"));
        // A null customer stays null as a whole; it does not become a customer object filled with
        // nulls.
        QTest::newRow("order model, nothing known")
            << "OrderModel"
            << R"({"customer":null})"
            << R"({"config_id":null,"session_id":null,"orders":null,"customer":null,"sync_status":null})";
        // creation_date is a whole number too large for 32 bits and must come back digit for
        // digit. content is text that happens to hold JSON, so it stays a quoted string and is not
        // unpacked.
        QTest::newRow("orders row")
            << "OrderData"
            << R"({"content":"{}","status":"sync","creation_date":1700000000000000,"name":"kest 1","id":4})"
            << R"({"id":4,"name":"kest 1","creation_date":1700000000000000,"status":"sync","content":"{}"})";
        // The tendered amount is text, so "5" is not turned into a number.
        QTest::newRow("payment method")
            << "Payment"
            << R"({"type":"cash","name":"Cash","id":1,"amountReturned":"","amountTendered":"5"})"
            << R"({"id":1,"name":"Cash","type":"cash","amountTendered":"5","amountReturned":""})";
        // A null list is accepted, and responseCode 200.0 is written as 200.
        QTest::newRow("payment methods null, code 200.0")
            << "PaymentResponse"
            << R"({"payments":null,"responseCode":200.0,"success":true})"
            << R"({"message":null,"success":true,"responseCode":200,"payments":null})";
        QTest::newRow("payment methods")
            << "PaymentResponse"
            << R"({"payments":[{"id":2,"type":"bank"}],"message":"ok"})"
            << R"({"message":"ok","success":null,"responseCode":null,"payments":[{"id":2,"name":null,)"
               R"("type":"bank","amountTendered":null,"amountReturned":null}]})";
    }
    void writesEveryKeyInOrder()
    {
        verifyRoundTrip(records);
    }

    void wrongKindNamesRecordAndKey_data()
    {
        addWrongKindColumns();

        QTest::newRow("price_unit as a number") << "Line"
                                                << R"({"price_unit":12})"
                                                << "Line"
                                                << "price_unit"
                                                << "Line.price_unit:";
        // The same mistake as in the row above, two lists further down. The failing record and key
        // stay the same and only the path grows.
        QTest::newRow("price_unit as a number, deep")
            << "OrderModel"
            << R"({"orders":[{"lines":[{"price_unit":12}]}]})"
            << "Line"
            << "price_unit"
            << "OrderModel.orders[0] > Order.lines[0] > Line.price_unit:";
        QTest::newRow("amount as text") << "PaymentIds"
                                        << R"({"amount":"5"})"
                                        << "PaymentIds"
                                        << "amount"
                                        << "PaymentIds.amount:";
        // The path names the field customer and then the record Customer, with no index because
        // the field is not a list.
        QTest::newRow("customer not an object") << "OrderModel"
                                                << R"({"customer":"Ann"})"
                                                << "Customer"
                                                << ""
                                                << "OrderModel.customer > Customer:";
        // The number 1 is not taken as true.
        QTest::newRow("success as a number") << "PaymentResponse"
                                             << R"({"success":1})"
                                             << "PaymentResponse"
                                             << "success"
                                             << "PaymentResponse.success:";
        // An object is refused for content; it has to be sent as text, as in the orders row above.
        QTest::newRow("content as an object") << "OrderData"
                                              << R"({"content":{}})"
                                              << "OrderData"
                                              << "content"
                                              << "OrderData.content:";
    }
    void wrongKindNamesRecordAndKey()
    {
        verifyWrongKind(records);
    }

    // Pins the exact text sent for a sale, including values smallSale() does not set: to_invoice
    // false, employee_id null and pricelistId 0.
    void uploadBodyLayout()
    {
        // %1 occurs twice because the same payments go out under both payment_method_id and
        // payment_ids. config_id 3 is written as the text "3", and user_id 9 also appears as the
        // username "9".
        const QString expected =
            QString(R"({"config_id":"3","session_id":7,"orders":[{"payment_method_id":%1,"payment_ids":%1,)"
                    R"("lines":%2,"id":"0007-012-1700000000","name":"kest 0007-012-1700000000",)"
                    R"("amount_paid":50.0,"amount_total":"64.9","partner_id":12,"to_invoice":false,)"
                    R"("amount_return":-14.900000000000006,"creation_date":"2023-11-14 03:30:05",)"
                    R"("user_id":9,"employee_id":null,"username":"9","pricelistId":0}]})")
                .arg(kSmallSalePayments, kSmallSaleLines);
        QCOMPARE(QString::fromStdString(json::toText(smallSale().toJson())), expected);
    }

    void uploadBodyWithCashierAndPriceList()
    {
        // Starts from the same sale and changes just the three optional values, so the checks
        // below cover what the layout test leaves at its default.
        OrderUploadBody body = smallSale();
        body.partner_id.reset();
        body.employee_id = 5;
        body.pricelistId = 2;
        // The upload body wraps its single order in a list, hence the index 0. Holding the order
        // by value keeps it independent of the object toJson() returns.
        const json::Json order = body.toJson()["orders"][0];
        QVERIFY(order["partner_id"].is_null());
        QCOMPARE(json::toText(order["employee_id"]), std::string("5"));
        QCOMPARE(json::toText(order["pricelistId"]), std::string("2"));
    }

    // What gets stored: only the order keys survive and the integer 0s come back as 0.0.
    void storedOrderReadsTheBodyBack()
    {
        // Keys such as user_id, employee_id, to_invoice and pricelistId have no place in the order
        // model and are gone after this step.
        OrderModel stored = orderModelFromUploadBody(smallSale().toJson());
        // Ends the slot unless there is exactly one order, so front() below has an element to
        // return.
        QVERIFY(stored.orders && stored.orders->size() == 1);
        const Order& order = stored.orders->front();
        // The card payment had no amount, went out as 0 and is read as 0.0. After storing, a
        // missing amount can no longer be told from a zero one.
        QCOMPARE(*order.payment_ids->at(1).amount, 0.0);
        QCOMPARE(*order.lines->at(1).discount, 0.0);
        // partner_id is compared as a JSON value because the order keeps whatever kind was sent,
        // which may also be false.
        QVERIFY(order.partner_id == json::Json(12));

        // Neither sync_status nor paymentName is part of the upload body, so both are filled in
        // after the conversion.
        stored.sync_status = "sync";
        stored.orders->front().paymentName = "Card + Cash + ";
        const QString text = QString::fromStdString(json::toText(stored.toJson()));
        // The comma in the pattern limits the change to the integer 0; "amount":50.0 does not
        // match.
        const QString storedPayments =
            QString(kSmallSalePayments).replace(R"("amount":0,)", R"("amount":0.0,)");
        // Touches Cake's discount alone: Tea has 15.0, and discountAmount is a different key.
        const QString storedLines =
            QString(kSmallSaleLines).replace(R"("discount":0,)", R"("discount":0.0,)");
        // The stored order has its own key order, with payment_ids ahead of payment_method_id. The
        // order's own config_id is null because the upload body carries that value one level up,
        // next to session_id.
        QCOMPARE(text, QString(R"({"config_id":"3","session_id":7,"orders":[{"payment_ids":%1,)"
                               R"("payment_method_id":%1,"paymentName":"Card + Cash + ","username":"9",)"
                               R"("lines":%2,"id":"0007-012-1700000000","name":"kest 0007-012-1700000000",)"
                               R"("amount_paid":50.0,"amount_total":"64.9","partner_id":12,)"
                               R"("creation_date":"2023-11-14 03:30:05","amount_return":-14.900000000000006,)"
                               R"("config_id":null}],"customer":null,"sync_status":"sync"})")
                           .arg(storedPayments, storedLines));

        // The stored text reads back unchanged, as a re-upload or the orders list would read it.
        const OrderModel reread = OrderModel::fromJson(json::parse(text.toStdString()));
        // The first pass changed 0 to 0.0; a second pass must change nothing more.
        QCOMPARE(QString::fromStdString(json::toText(reread.toJson())), text);
    }
};

// Starts the tests without GUI support, which these records do not need.
QTEST_GUILESS_MAIN(TestOrderRecords)
#include "test_order_records.moc"
