/*
 * Checks that a held cart comes back from its JSON text with the same date, customer and product
 * lines. Most checks push text through parse, fromJson and toJson and compare the result; one also
 * looks at the fields of the record that was read. A table of unreadable carts then checks which
 * record and key the thrown error names.
 */
#include <QTest>

#include "models/holdCart/hold_cart_model.h"

namespace {

// Two cart lines as the cart holds them: quantities, a typed discount and an edited price.
const char* const kTwoLines =
    R"([{"id":7,"uom_id":1,"unit_count":3,"discount":"12.5","uom_name":"Units","to_weight":"0",)"
    R"("barcode":"111","pos_categ_id":"4","image_url":null,"price_tax_inclusive":"11.5",)"
    R"("price_tax_exclusive":"10.0","unitTax":"0.15","unit_price":"9.25","lst_price":"10.0",)"
    R"("display_name":"Tea","default_code":"T-1"},)"
    R"({"id":3,"uom_id":null,"unit_count":1,"discount":null,"uom_name":null,"to_weight":null,)"
    R"("barcode":null,"pos_categ_id":null,"image_url":null,"price_tax_inclusive":"2.3",)"
    R"("price_tax_exclusive":null,"unitTax":null,"unit_price":"2.0","lst_price":null,)"
    R"("display_name":"Bun","default_code":null}])";

// Returns its input unchanged only if that text is already in written form, with the keys in
// output order, whole ids without a fraction and missing values spelled out as null.
std::string rewritten(const std::string& text)
{
    return json::toText(HoldCartModel::fromJson(json::parse(text)).toJson());
}

} // namespace

class TestHoldCartRecords : public QObject {
    Q_OBJECT

private slots:
    // The lines have ids 7 and 3, so sorting by id on the way would show up as a difference.
    void withoutCustomerKeepsLinesInOrder()
    {
        const std::string text =
            std::string(R"({"date":"02-01-2024 10:15:00","customer":null,"products":)") + kTwoLines + "}";
        QCOMPARE(rewritten(text), text);

        // Equal text alone could hide two mistakes that cancel out, so the fields are checked on
        // the record as well.
        const HoldCartModel cart = HoldCartModel::fromJson(json::parse(text));
        QVERIFY(!cart.customer);
        // Stops the slot when the list is missing or has another size, which protects the at(0)
        // and at(1) calls below.
        QVERIFY(cart.products && cart.products->size() == 2);
        const Product& tea = cart.products->at(0);
        QCOMPARE(*tea.id, 7);
        QCOMPARE(tea.unit_count, 3);
        QCOMPARE(*tea.discount, std::string("12.5"));
        QCOMPARE(*tea.unit_price, std::string("9.25"));
        QCOMPARE(*tea.price_tax_inclusive, std::string("11.5"));
        QCOMPARE(*cart.products->at(1).id, 3);
    }

    void withCustomerAndKeysShuffled()
    {
        // An empty list and a customer with few keys: products must stay [], and the customer is
        // written with its full set of keys, id 12.0 as 12.
        const std::string input =
            R"({"products":[],"customer":{"name":"Ann","id":12.0,"state_id":5},"date":"d"})";
        QCOMPARE(rewritten(input),
                 std::string(R"({"date":"d","customer":{"id":12,"name":"Ann","street":null,"state_id":5,)"
                             R"("city":null,"vat":null,"country_id":null,"property_product_pricelist":null,)"
                             R"("phone":null,"zip":null,"property_account_position_id":null,"email":null,)"
                             R"("barcode":null,"mobile":null,"write_date":null,"sync_status":null},)"
                             R"("products":[]})"));
        // With nothing sent, products is null, in contrast to the [] above.
        QCOMPARE(rewritten("{}"), std::string(R"({"date":null,"customer":null,"products":null})"));
    }

    void unreadableCartsFail_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("failingRecord");
        QTest::addColumn<QString>("failingKey");

        QTest::newRow("not an object") << R"(["x"])"
                                       << "HoldCartModel"
                                       << "";
        // The failure lies in a nested line, so Product is named and not the cart that holds it.
        QTest::newRow("price as a number") << R"({"products":[{"unit_price":9.25}]})"
                                           << "Product"
                                           << "unit_price";
        // Text in place of the customer object fails as a whole, so Customer is named without a
        // key.
        QTest::newRow("customer as text") << R"({"customer":"Ann"})"
                                          << "Customer"
                                          << "";
        QTest::newRow("date as a number") << R"({"date":20240102})"
                                          << "HoldCartModel"
                                          << "date";
    }
    void unreadableCartsFail()
    {
        QFETCH(QString, input);
        QFETCH(QString, failingRecord);
        QFETCH(QString, failingKey);
        try {
            HoldCartModel::fromJson(json::parse(input.toStdString()));
            // Reached only when fromJson threw nothing. Without this line a cart that reads
            // without error would pass the test unnoticed.
            QFAIL("read an unreadable cart");
        } catch (const json::RecordError& error) {
            // record() and key() name the innermost place of the failure, for example Product and
            // unit_price for the number 9.25.
            QCOMPARE(QString::fromStdString(error.record()), failingRecord);
            QCOMPARE(QString::fromStdString(error.key()), failingKey);
        }
    }
};

QTEST_GUILESS_MAIN(TestHoldCartRecords)
#include "test_hold_cart_records.moc"
