/*
 * Reads catalogue records (products, categories, units, price lists) from JSON and checks the text
 * they write back. Each data row names a record, and the table of round-trip functions turns that
 * name into the type to run. One set of rows compares complete output text, the other gives input
 * of a wrong kind and the record, key and path the error should report. Qt Test runs a slot ending
 * in _data first, then its partner once per row. The comparing itself is done by the helpers from
 * record_test_support.h, and a last slot checks the fixed "All Products" category.
 */
#include <QTest>

#include "models/category/category.h"
#include "models/pricelist/price_list.h"
#include "models/product/product.h"
#include "models/product/uom.h"
#include "record_test_support.h"

namespace {

// The first column of a row must match one of these names, so a new record type needs an entry
// here before a row can use it. A price list item has no entry and is tested through
// PriceListResponse.
const RoundTrips records = {
    {"Product", roundTripOf<Product>()},
    {"ProductResponse", roundTripOf<ProductResponse>()},
    {"Category", roundTripOf<Category>()},
    {"CategoryResponse", roundTripOf<CategoryResponse>()},
    {"UOMResponse", roundTripOf<UOMResponse>()},
    {"PricelistData", roundTripOf<PricelistData>()},
    {"PriceListResponse", roundTripOf<PriceListResponse>()},
};

// Written form of a product read from "{}": the 16 keys in output order, null except unit_count,
// which falls back to 1. Rows build their expected text by replacing single pieces of it. The
// opening quote in a pattern matters: "id":null with its quote does not match inside
// "uom_id":null.
const char* const kEmptyProduct =
    R"({"id":null,"uom_id":null,"unit_count":1,"discount":null,"uom_name":null,"to_weight":null,)"
    R"("barcode":null,"pos_categ_id":null,"image_url":null,"price_tax_inclusive":null,)"
    R"("price_tax_exclusive":null,"unitTax":null,"unit_price":null,"lst_price":null,"display_name":null,)"
    R"("default_code":null})";

} // namespace

class TestCatalogueRecords : public QObject {
    Q_OBJECT

private slots:
    // The expected text is spelled out in full, so a changed key order, a dropped null or a number
    // written as 1.0 instead of 1 shows up as a difference.
    void writesEveryKeyInOrder_data()
    {
        // Values are streamed into a row in this column order, and Qt Test turns the plain string
        // literals into QString to fit the column type.
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");

        // Input keys come in reverse order and the unknown key "extra" is dropped. uom_id 1.0 is
        // written as 1, while to_weight false and pos_categ_id 7 keep their JSON kind. Prices are
        // text, so "4.0" keeps its trailing zero.
        QTest::newRow("product, keys shuffled, flags kept as sent")
            << "Product"
            << R"({"default_code":"C-1","display_name":"Tea","lst_price":"4.0","unit_price":"3.5",)"
               R"("unitTax":"0.15","price_tax_exclusive":"3.5","price_tax_inclusive":"4.025",)"
               R"("image_url":"https://x/t.png","pos_categ_id":7,"barcode":"123","to_weight":false,)"
               R"("uom_name":"Units","discount":"12.5","unit_count":3,"uom_id":1.0,"id":42,"extra":1})"
            << R"({"id":42,"uom_id":1,"unit_count":3,"discount":"12.5","uom_name":"Units","to_weight":false,)"
               R"("barcode":"123","pos_categ_id":7,"image_url":"https://x/t.png",)"
               R"("price_tax_inclusive":"4.025","price_tax_exclusive":"3.5","unitTax":"0.15",)"
               R"("unit_price":"3.5","lst_price":"4.0",)"
               R"("display_name":"Tea","default_code":"C-1"})";
        // A missing unit_count counts as one piece, not as null or 0.
        QTest::newRow("product without keys: unit_count 1") << "Product"
                                                            << "{}" << kEmptyProduct;
        // An explicit null gets the same default as a missing key.
        QTest::newRow("product unit_count null: 1") << "Product"
                                                    << R"({"unit_count":null})" << kEmptyProduct;
        // 1.0 has no fraction, so it is written as the integer 1.
        QTest::newRow("product unit_count 1.0: 1") << "Product" << R"({"unit_count":1.0})" << kEmptyProduct;
        // A weighed quantity keeps its decimals; a whole one is written as an integer.
        QTest::newRow("product unit_count 0.35 stays")
            << "Product"
            << R"({"unit_count":0.35,"pos_categ_id":"7","to_weight":"1"})"
            << QString(kEmptyProduct)
                   .replace(R"("unit_count":1)", R"("unit_count":0.35)")
                   .replace(R"("to_weight":null)", R"("to_weight":"1")")
                   .replace(R"("pos_categ_id":null)", R"("pos_categ_id":"7")");
        // The products stay in the order received, 2 before 1, and product_count 40.0 becomes 40.
        // Each nested product is written with its full set of keys, even though the input gave
        // just an id.
        QTest::newRow("product page")
            << "ProductResponse"
            << R"({"product_count":40.0,"products":[{"id":2},{"id":1}],"success":true,"responseCode":200})"
            << QString(R"({"message":null,"success":true,"responseCode":200,"products":[%1,%2],)"
                       R"("product_count":40})")
                   .arg(QString(kEmptyProduct).replace(R"("id":null)", R"("id":2)"),
                        QString(kEmptyProduct).replace(R"("id":null)", R"("id":1)"));
        // A missing list is written as null and not as [], so "no list sent" stays distinct from
        // "empty list".
        QTest::newRow("product page without products")
            << "ProductResponse"
            << R"({"success":false,"message":"no session"})"
            << R"({"message":"no session","success":false,"responseCode":null,"products":null,)"
               R"("product_count":null})";
        // parent_id can hold false in place of a reference, and must come back as false rather
        // than null or 0.
        QTest::newRow("category, boolean parent")
            << "Category"
            << R"({"product_count":5,"parent_id":false,"name":"Drinks","id":3})"
            << R"({"id":3,"name":"Drinks","parent_id":false,"product_count":5})";
        // A count of 0 is a known value and stays 0, while the missing list next to it becomes
        // null.
        QTest::newRow("categories without pos_categories")
            << "CategoryResponse"
            << R"({"success":true,"category_count":0})"
            << R"({"message":null,"success":true,"responseCode":null,"category_count":0,)"
               R"("pos_categories":null})";
        // Here parent_id is an id and name pair, [2,"Food"], which passes through whole. The
        // missing success is written as null, not as false.
        QTest::newRow("categories")
            << "CategoryResponse"
            << R"({"pos_categories":[{"id":1,"parent_id":[2,"Food"]}],"category_count":1.0})"
            << R"({"message":null,"success":null,"responseCode":null,"category_count":1,)"
               R"("pos_categories":[{"id":1,"name":null,"parent_id":[2,"Food"],"product_count":null}]})";
        // The empty object in the list still yields a unit, with its three keys null; it is not
        // skipped.
        QTest::newRow("units") << "UOMResponse"
                               << R"({"uom":[{"name":"kg","id":4,"category_id":[1,"Weight"]},{}],"success":true})"
                               << R"({"message":null,"success":true,"responseCode":null,)"
                                  R"("uom":[{"id":4,"name":"kg","category_id":[1,"Weight"]},)"
                                  R"({"id":null,"name":null,"category_id":null}]})";
        // The field decides how a number is written, not the input: price 12 gains a decimal and
        // becomes 12.0, productId 5.0 loses it and becomes 5.
        QTest::newRow("price, integral number is a double") << "PricelistData"
                                                            << R"({"price":12,"productId":5.0})"
                                                            << R"({"productId":5,"price":12.0})";
        // Price entries keep the order 1, 3, 2 and are not sorted by productId. The second list
        // has no data key, so its data is null.
        QTest::newRow("price lists keep price order")
            << "PriceListResponse"
            << R"({"pricelists":[{"data":[{"productId":1,"price":1.5},{"productId":3,"price":0.1},)"
               R"({"productId":2,"price":7}],"name":"Retail","id":9},{"id":10}]})"
            << R"({"message":null,"success":null,"responseCode":null,"pricelists":[{"id":9,"name":"Retail",)"
               R"("data":[{"productId":1,"price":1.5},{"productId":3,"price":0.1},)"
               R"({"productId":2,"price":7.0}]},)"
               R"({"id":10,"name":null,"data":null}]})";
    }
    void writesEveryKeyInOrder()
    {
        verifyRoundTrip(records);
    }

    // A row holds the record to read, the input, the record and key expected to fail, and the path
    // text, which ends in a colon.
    void wrongKindNamesRecordAndKey_data()
    {
        // Columns have to exist before the first newRow, so this call must stay at the top.
        addWrongKindColumns();

        // Prices are text fields; a JSON number is refused instead of being converted to "12.5".
        QTest::newRow("price as a number") << "Product"
                                           << R"({"unit_price":12.5})"
                                           << "Product"
                                           << "unit_price"
                                           << "Product.unit_price:";
        QTest::newRow("id as text") << "Product"
                                    << R"({"id":"42"})"
                                    << "Product"
                                    << "id"
                                    << "Product.id:";
        // The innermost record is the one named as failing, and the path shows the way to it. The
        // index is 1 because indexes start at 0 and the first product reads without error.
        QTest::newRow("price as a number inside a page")
            << "ProductResponse"
            << R"({"products":[{"id":1},{"price_tax_inclusive":4}]})"
            << "Product"
            << "price_tax_inclusive"
            << "ProductResponse.products[1] > Product.price_tax_inclusive:";
        // The value under products is itself of the wrong kind, so the error belongs to
        // ProductResponse and no index appears.
        QTest::newRow("products not a list") << "ProductResponse"
                                             << R"({"products":{"id":1}})"
                                             << "ProductResponse"
                                             << "products"
                                             << "ProductResponse.products:";
        // The element 3 is not an object, so reading stops before any product key is looked at.
        // The path therefore ends at the record name.
        QTest::newRow("product not an object") << "ProductResponse"
                                               << R"({"products":[3]})"
                                               << "Product"
                                               << ""
                                               << "ProductResponse.products[0] > Product:";
        QTest::newRow("success as text") << "CategoryResponse"
                                         << R"({"success":"true"})"
                                         << "CategoryResponse"
                                         << "success"
                                         << "CategoryResponse.success:";
        // Three records deep, with one index per list passed through on the way.
        QTest::newRow("price as text") << "PriceListResponse"
                                       << R"({"pricelists":[{"data":[{"price":"2"}]}]})"
                                       << "PricelistData"
                                       << "price"
                                       << "PriceListResponse.pricelists[0] > PriceListItem.data[0] > "
                                          "PricelistData.price:";
    }
    void wrongKindNamesRecordAndKey()
    {
        verifyWrongKind(records);
    }

    // This category is built in code, not read from input, so its exact text is pinned here: id
    // -1, a text parent_id and a product_count of 1.
    void allProductsEntry()
    {
        QCOMPARE(json::toText(Category::allProducts().toJson()),
                 std::string(R"({"id":-1,"name":"All Products","parent_id":"parent_id","product_count":1})"));
    }
};

// Runs the slots under a QCoreApplication, so no display is needed. The moc include after it is
// required because a class with Q_OBJECT is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestCatalogueRecords)
#include "test_catalogue_records.moc"
