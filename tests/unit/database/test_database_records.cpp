/*
 * Follows records from JSON through a writer into SQLite and back, and checks the value at each
 * stop. For the table-driven test, store() picks the writer by name and returns the caller's
 * record as the writer left it, readBack() fetches the first row through the matching read, and
 * raw SQL on the closed file shows the column itself. The remaining tests send complete products
 * and customers, price lists and payment methods through their own writers and compare what comes
 * back.
 */
#include <QtTest>

#include "database_fixture.h"

namespace {

// Stores one record read from `recordJson` through the writer for `table`; returns the caller's
// record as JSON afterwards, to show what the writer changed in it.
json::Json store(MyDatabase& db, const std::string& table, const json::Json& recordJson)
{
    // Takes the record by value, so decltype(record) is the plain record type and the result is a
    // one-element vector. Each caller keeps that vector in a named variable, because a change the
    // writer makes is visible only there.
    auto one = [](auto record) { return std::vector<decltype(record)>{record}; };
    if (table == "country") {
        auto records = one(Country::fromJson(recordJson));
        db.insertCounty(records);
        // The record is turned into JSON as soon as the writer returns, without waiting for its
        // future. The test therefore relies on the writer making its changes to the caller's
        // record during the call and not later, when the statement runs. The other branches work
        // the same way.
        return records[0].toJson();
    }
    if (table == "users") {
        auto records = one(User::fromJson(recordJson));
        db.insertUsers(records);
        return records[0].toJson();
    }
    if (table == "category") {
        auto records = one(Category::fromJson(recordJson));
        db.insertCategories(records);
        return records[0].toJson();
    }
    if (table == "products") {
        auto records = one(Product::fromJson(recordJson));
        db.insertProducts(records);
        return records[0].toJson();
    }
    if (table == "cart") {
        Product line = Product::fromJson(recordJson);
        // The cart writer takes a single record and not a vector, so the changed values are read
        // from `line` itself.
        db.insertCartProduct(line);
        return line.toJson();
    }
    if (table == "customers") {
        auto records = one(Customer::fromJson(recordJson));
        db.insertCustomers(records);
        return records[0].toJson();
    }
    // "customer" names no table: it selects insertCustomer, the writer for one customer, while
    // "customers" selects the writer for a list. Both fill the customers table, which is why
    // tableOf() exists.
    if (table == "customer") {
        Customer c = Customer::fromJson(recordJson);
        db.insertCustomer(c);
        return c.toJson();
    }
    // A writer name without a branch ends the test with an exception, so a mistyped data row
    // cannot look like a stored record.
    throw std::invalid_argument(table);
}

// What the matching read gives back for the first row, as JSON.
json::Json readBack(MyDatabase& db, const std::string& table)
{
    // result() blocks until the read is done, and the read is queued behind the insert that
    // store() issued, so no separate wait is needed. at(0) throws if the table came back empty.
    if (table == "country")
        return db.getCountries().result().at(0).toJson();
    if (table == "users")
        return db.getUsers().result().at(0).toJson();
    if (table == "category")
        return db.getCategories().result().at(0).toJson();
    if (table == "products")
        return db.getProducts().result().at(0).toJson();
    if (table == "cart")
        return db.getCartProducts().result().at(0).toJson();
    // Customers are the fallback for every name not matched above. A table added to store() needs
    // its own branch here too, or its data rows would be compared with a customer.
    return db.getCustomers().result().at(0).toJson();
}

// Maps a writer name to the table it fills: "customer" gives "customers", and any other name is
// already the table's name.
std::string tableOf(const std::string& writer)
{
    return writer == "customer" ? "customers" : writer;
}

} // namespace

// How records become rows and rows become records again: the flexible fields, the column affinity,
// the customers' default state, and the price lists' JSON column.
class TestDatabaseRecords : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before storedValues() and then runs that method once for each row added
    // here. The last three columns hold JSON text, so the quotes carry the type: R"("1")" expects
    // the string "1", while a bare "1" expects the number 1. The names and types given to
    // addColumn must match the QFETCH lines.
    void storedValues_data()
    {
        QTest::addColumn<QString>("writer");
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("key");
        // The value held by the caller's record afterwards, in the column, and in the record read back.
        QTest::addColumn<QString>("held");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("read");

        // The boolean is already the text "1" in the caller's record, before anything is read back
        // from the table.
        QTest::newRow("product to_weight true") << "products"
                                                << R"({"id":1,"to_weight":true})"
                                                << "to_weight"
                                                << R"("1")"
                                                << R"("1")"
                                                << R"("1")";
        QTest::newRow("product to_weight false") << "products"
                                                 << R"({"id":1,"to_weight":false})"
                                                 << "to_weight"
                                                 << R"("0")"
                                                 << R"("0")"
                                                 << R"("0")";
        // Here the stages differ: the caller's record keeps the number 7, but pos_categ_id is a
        // TEXT column, so SQLite stores the text "7" and the read returns that text.
        QTest::newRow("product pos_categ_id 7") << "products"
                                                << R"({"id":1,"pos_categ_id":7})"
                                                << "pos_categ_id"
                                                << "7"
                                                << R"("7")"
                                                << R"("7")";
        // Unlike the number 7 above, a boolean in the same field is changed in the caller's record
        // too: false becomes the text "0".
        QTest::newRow("product pos_categ_id false") << "products"
                                                    << R"({"id":1,"pos_categ_id":false})"
                                                    << "pos_categ_id"
                                                    << R"("0")"
                                                    << R"("0")"
                                                    << R"("0")";
        // A product sent without a quantity counts as one piece at every stage. The expected 1 has
        // no quotes because unit_count is an INTEGER column.
        QTest::newRow("product without unit_count") << "products"
                                                    << R"({"id":1})"
                                                    << "unit_count"
                                                    << "1"
                                                    << "1"
                                                    << "1";
        // Cart lines go through insertCartProduct and their own table, so the boolean conversion
        // is checked there separately from products.
        QTest::newRow("cart line pos_categ_id true") << "cart"
                                                     << R"({"id":3,"pos_categ_id":true})"
                                                     << "pos_categ_id"
                                                     << R"("1")"
                                                     << R"("1")"
                                                     << R"("1")";
        // A quantity that was sent must survive: 4 stays 4 and is not replaced by the default of
        // 1.
        QTest::newRow("cart line quantity") << "cart"
                                            << R"({"id":3,"unit_count":4,"discount":"12.5"})"
                                            << "unit_count"
                                            << "4"
                                            << "4"
                                            << "4";
        QTest::newRow("country vat_label false") << "country"
                                                 << R"({"id":1,"vat_label":false})"
                                                 << "vat_label"
                                                 << R"("0")"
                                                 << R"("0")"
                                                 << R"("0")";
        // Real text in a flexible field passes through unchanged; only the boolean in the row
        // above turns into a digit.
        QTest::newRow("country vat_label text") << "country"
                                                << R"({"id":1,"vat_label":"VAT"})"
                                                << "vat_label"
                                                << R"("VAT")"
                                                << R"("VAT")"
                                                << R"("VAT")";
        // A PIN sent as false ends up as the text "0", not as null or an empty string, so code
        // that reads users has to expect "0" here.
        QTest::newRow("user without pin") << "users"
                                          << R"({"id":1,"pos_security_pin":false})"
                                          << "pos_security_pin"
                                          << R"("0")"
                                          << R"("0")"
                                          << R"("0")";
        QTest::newRow("category parent_id false") << "category"
                                                  << R"({"id":1,"parent_id":false})"
                                                  << "parent_id"
                                                  << R"("0")"
                                                  << R"("0")"
                                                  << R"("0")";
        // Same pattern as the product category: the number 4 stays a number in the caller's record
        // and turns into text in the TEXT column parent_id.
        QTest::newRow("category parent_id number") << "category"
                                                   << R"({"id":1,"parent_id":4})"
                                                   << "parent_id"
                                                   << "4"
                                                   << R"("4")"
                                                   << R"("4")";
        // state_id is an INTEGER column: the text "0" is stored as the integer 0.
        QTest::newRow("customer state_id false") << "customers"
                                                 << R"({"id":1,"state_id":false})"
                                                 << "state_id"
                                                 << R"("0")"
                                                 << "0"
                                                 << "0";
        // This field is converted like state_id, but its column is TEXT, so the quotes remain in
        // the column and in the record read back.
        QTest::newRow("customer position true") << "customers"
                                                << R"({"id":1,"property_account_position_id":true})"
                                                << "property_account_position_id"
                                                << R"("1")"
                                                << R"("1")"
                                                << R"("1")";
        // country_id is left out of the boolean conversion: the caller's record still holds false.
        // SQLite has no boolean type, so the INTEGER column holds 0, and 0 is what the read
        // returns.
        QTest::newRow("customer country_id kept") << "customers"
                                                  << R"({"id":1,"country_id":false})"
                                                  << "country_id"
                                                  << "false"
                                                  << "0"
                                                  << "0";
        // The default comes from insertCustomers and not from Customer::fromJson, since the same
        // JSON sent through insertCustomer in the last row keeps null. It is also written into the
        // caller's record.
        QTest::newRow("downloaded customer becomes synced") << "customers"
                                                            << R"({"id":1})"
                                                            << "sync_status"
                                                            << R"("synced")"
                                                            << R"("synced")"
                                                            << R"("synced")";
        // The default fills only a missing state. Overwriting "unsynced" here would make a
        // customer with that state look synced.
        QTest::newRow("downloaded customer keeps its state") << "customers"
                                                             << R"({"id":1,"sync_status":"unsynced"})"
                                                             << "sync_status"
                                                             << R"("unsynced")"
                                                             << R"("unsynced")"
                                                             << R"("unsynced")";
        // insertCustomer leaves a missing state as null all the way into the column, so its caller
        // has to set sync_status if the row should carry one.
        QTest::newRow("single customer gets no default") << "customer"
                                                         << R"({"id":1})"
                                                         << "sync_status"
                                                         << "null"
                                                         << "null"
                                                         << "null";
    }

    void storedValues()
    {
        QFETCH(QString, writer);
        QFETCH(QString, record);
        QFETCH(QString, key);
        QFETCH(QString, held);
        QFETCH(QString, stored);
        QFETCH(QString, read);
        const std::string column = key.toStdString();
        // Each data row builds its own fixture. The checks below count on the record stored here
        // being the first row of its table.
        DatabaseFixture f;

        const json::Json callersRecord =
            store(f.db(), writer.toStdString(), json::parse(record.toStdString()));
        // Comparing JSON text and not values keeps types apart: the string "0" and the number 0
        // give different text.
        QCOMPARE(json::toText(callersRecord[column]), held.toStdString());
        const json::Json back = readBack(f.db(), tableOf(writer.toStdString()));
        QCOMPARE(json::toText(back[column]), read.toStdString());
        // The column is read with plain SQL after the store has closed, going round the record
        // classes, so a conversion made while reading cannot hide what the table really holds.
        f.close();
        // Column and table names cannot be bound as SQL parameters, so they are joined into the
        // statement; both come from the data rows above.
        const json::Json rows = f.rawQuery("SELECT " + column + " FROM " + tableOf(writer.toStdString()));
        QCOMPARE(json::toText(rows.at(0)[column]), stored.toStdString());
    }

    // Every one of the sixteen values survives; numbers in TEXT columns come back as their text.
    void productRoundTrip()
    {
        // Two values are sent in a type their column does not keep: to_weight as true and
        // pos_categ_id as 7. They come back as "1" and "7", while uom_id and unit_count sit in
        // INTEGER columns and stay numbers.
        const json::Json sent = {{"id", 42},
                                 {"uom_id", 3},
                                 {"unit_count", 2},
                                 {"discount", "5"},
                                 {"uom_name", "kg"},
                                 {"to_weight", true},
                                 {"barcode", "4006381333931"},
                                 {"pos_categ_id", 7},
                                 {"image_url", "https://shop.example/p/42.png"},
                                 {"price_tax_inclusive", "11.5"},
                                 {"price_tax_exclusive", "10.0"},
                                 {"unitTax", "0.15"},
                                 {"unit_price", "10.0"},
                                 {"lst_price", "10.0"},
                                 {"display_name", "Rye bread"},
                                 {"default_code", "RYE-1"}};
        DatabaseFixture f;
        std::vector<Product> products{Product::fromJson(sent)};
        f.db().insertProducts(products);
        // The whole text is compared, so this also fixes the order in which toJson() writes the
        // keys, and an added, dropped or renamed field fails here. Prices are text throughout,
        // which is why "10.0" keeps its trailing zero.
        QCOMPARE(json::toText(f.db().getProducts().result().at(0).toJson()),
                 std::string(R"({"id":42,"uom_id":3,"unit_count":2,"discount":"5","uom_name":"kg","to_weight":"1",)"
                             R"("barcode":"4006381333931","pos_categ_id":"7","image_url":"https://shop.example/p/42.png",)"
                             R"("price_tax_inclusive":"11.5","price_tax_exclusive":"10.0","unitTax":"0.15",)"
                             R"("unit_price":"10.0","lst_price":"10.0","display_name":"Rye bread","default_code":"RYE-1"})"));
    }

    // The same for a customer: each value lands in its own column.
    void customerRoundTrip()
    {
        // The values all differ, so two columns swapped in the insert or the read would show.
        // property_account_position_id goes in as 3 and comes back as "3" from its TEXT column.
        // The name has non-ASCII letters to check that the encoding survives, and sync_status is
        // given so that the default of insertCustomers does not step in.
        const json::Json sent = {{"id", 8},
                                 {"name", "Ana Núñez"},
                                 {"street", "Rua Nova 1"},
                                 {"state_id", 4},
                                 {"city", "Porto"},
                                 {"vat", "PT123"},
                                 {"country_id", 177},
                                 {"property_product_pricelist", 2},
                                 {"phone", "+351 1"},
                                 {"zip", "4000"},
                                 {"property_account_position_id", 3},
                                 {"email", "ana@example.com"},
                                 {"barcode", "C-8"},
                                 {"mobile", "+351 2"},
                                 {"write_date", "2026-12-01 10:00:00"},
                                 {"sync_status", "unsynced"}};
        DatabaseFixture f;
        std::vector<Customer> customers{Customer::fromJson(sent)};
        f.db().insertCustomers(customers);
        QCOMPARE(json::toText(f.db().getCustomers().result().at(0).toJson()),
                 std::string(R"({"id":8,"name":"Ana Núñez","street":"Rua Nova 1","state_id":4,"city":"Porto",)"
                             R"("vat":"PT123","country_id":177,"property_product_pricelist":2,"phone":"+351 1",)"
                             R"("zip":"4000","property_account_position_id":"3","email":"ana@example.com",)"
                             R"("barcode":"C-8","mobile":"+351 2","write_date":"2026-12-01 10:00:00",)"
                             R"("sync_status":"unsynced"})"));
    }

    void priceListsReadBackInOrder()
    {
        DatabaseFixture f;
        const auto list = PriceListItem::fromJson(json::parse(
            R"({"id":5,"name":"Retail","data":[{"productId":7,"price":1.5},{"productId":9,"price":20}]})"));
        // A list whose data is null is stored beside a filled one to pin down what it reads back
        // as: the check further down wants data present but empty, not missing.
        const auto empty = PriceListItem::fromJson(json::parse(R"({"id":6,"name":"Empty","data":null})"));
        f.db().insertPriceList({list, empty});

        const auto lists = f.db().getPriceList().result();
        QCOMPARE(lists.size(), size_t(2));
        QCOMPARE(lists[0].id, std::optional<std::int64_t>(5));
        QCOMPARE(lists[0].name, std::optional<std::string>("Retail"));
        QCOMPARE(lists[0].data->size(), size_t(2));
        QCOMPARE((*lists[0].data)[0].productId, std::optional<std::int64_t>(7));
        QCOMPARE((*lists[0].data)[1].productId, std::optional<std::int64_t>(9));
        QCOMPARE((*lists[0].data)[1].price, std::optional<double>(20.0));
        QVERIFY(lists[1].data && lists[1].data->empty());

        // Id 5 is already stored, so this insert replaces that row: the future yields the id 5,
        // and the count in the next line stays at two.
        QCOMPARE(f.db().insertPriceListItem(list).result(), std::int64_t(5));
        QCOMPARE(f.db().getPriceList().result().size(), size_t(2));
        f.close();
        // Prices are held as double, so the 20 that was sent is written as 20.0 in the stored
        // JSON, while 1.5 looks the same as before.
        QCOMPARE(f.rawQuery("SELECT data FROM pricelist WHERE id = 5")[0]["data"].get<std::string>(),
                 std::string(R"([{"productId":7,"price":1.5},{"productId":9,"price":20.0}])"));
    }

    void paymentMethodsAreReplacedById()
    {
        DatabaseFixture f;
        f.db().insertPayments({Payment::fromJson({{"id", 1}, {"name", "Cash"}, {"type", "cash"}}),
                               Payment::fromJson({{"id", 2}, {"name", "Bank"}, {"type", "bank"}})});
        // Only id 1 is sent again. It must take the new name, while id 2 has to stay, which shows
        // that insertPayments replaces matching rows and does not clear the table first.
        f.db().insertPayments({Payment::fromJson({{"id", 1}, {"name", "Cash drawer"}, {"type", "cash"}})});
        const auto methods = f.db().getPaymentMethods().result();
        QCOMPARE(methods.size(), size_t(2));
        QCOMPARE(methods[0].name, std::optional<std::string>("Cash drawer"));
        QCOMPARE(methods[1].type, std::optional<std::string>("bank"));
    }
};

// Runs the tests under a QCoreApplication, without a GUI. The .moc include after it is needed
// because a Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestDatabaseRecords)
#include "test_database_records.moc"
