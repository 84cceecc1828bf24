#include <QtTest>

#include "database_fixture.h"

// The file layout other copies of the till already have on disk: the exact creation text of each
// table (sqlite_master keeps it), in creation order, and schema version 1.
class TestDatabaseSchema : public QObject {
    Q_OBJECT

private slots:
    void newFolderGetsTheTenTables()
    {
        QTemporaryDir parent;
        const QString folder = parent.path() + "/not/yet/there";
        {
            MyDatabase db(folder);
            QCOMPARE(failureOf(db.database()), std::string());
        }
        QVERIFY(QFile::exists(folder + "/velt_pos_database.db"));
    }

    void creationTextIsExact()
    {
        DatabaseFixture f;
        QCOMPARE(failureOf(f.db().database()), std::string());
        f.close();

        const std::vector<std::string> expected = {
            "CREATE TABLE country(id INTEGER PRIMARY KEY, name TEXT, vat_label TEXT)",
            "CREATE TABLE products(id INTEGER PRIMARY KEY, uom_id INTEGER, unit_count INTEGER, display_name "
            "TEXT, "
            "lst_price TEXT, unit_price TEXT, price_tax_exclusive TEXT, price_tax_inclusive TEXT, unitTax "
            "TEXT, "
            "image_url TEXT, pos_categ_id TEXT, barcode TEXT, to_weight TEXT, discount TEXT, uom_name TEXT, "
            "default_code TEXT)",
            "CREATE TABLE customers(id INTEGER PRIMARY KEY, name TEXT, street TEXT, state_id INTEGER, city "
            "TEXT, "
            "vat TEXT, country_id INTEGER, property_product_pricelist INTEGER, phone TEXT, zip TEXT, "
            "property_account_position_id TEXT, barcode TEXT, mobile TEXT, write_date TEXT, email TEXT, "
            "sync_status TEXT)",
            "CREATE TABLE cart(id INTEGER PRIMARY KEY, uom_id INTEGER, unit_count INTEGER, display_name "
            "TEXT, "
            "lst_price TEXT, unit_price TEXT, price_tax_exclusive TEXT, price_tax_inclusive TEXT, unitTax "
            "TEXT,image_url TEXT, pos_categ_id TEXT, barcode TEXT, to_weight TEXT, discount TEXT, uom_name "
            "TEXT,default_code TEXT)",
            "CREATE TABLE payment_methods(id INTEGER PRIMARY KEY, name TEXT, type TEXT, amountTendered TEXT, "
            "amountReturned TEXT)",
            "CREATE TABLE orders(id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT, creation_date INTEGER, "
            "status "
            "TEXT, content TEXT,sync_status TEXT)",
            "CREATE TABLE hold_cart(id INTEGER PRIMARY KEY AUTOINCREMENT, date TEXT, holdModelList TEXT)",
            "CREATE TABLE category(id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT, parent_id TEXT, "
            "product_count "
            "INTEGER)",
            "CREATE TABLE users(id INTEGER PRIMARY KEY, name TEXT, pos_security_pin TEXT, agentProfileImage "
            "TEXT)",
            "CREATE TABLE pricelist(id INTEGER PRIMARY KEY, name TEXT, data TEXT)",
        };
        // AUTOINCREMENT adds SQLite's own sqlite_sequence table; the search indexes come after the
        // records' tables and are looked at on their own.
        const json::Json rows =
            f.rawQuery("SELECT sql FROM sqlite_master WHERE type = 'table' AND name != 'sqlite_sequence' "
                       "AND name != 'order_uploads' "
                       "AND name NOT LIKE 'customer\\_search%' ESCAPE '\\' "
                       "AND name NOT LIKE 'product\\_search%' ESCAPE '\\' "
                       "AND name NOT LIKE 'product\\_barcode\\_search%' ESCAPE '\\' ORDER BY rowid");
        for (const char* index : {"customer_search", "product_search", "product_barcode_search", "products_barcode"})
            QCOMPARE(f.rawQuery(std::string("SELECT count(*) AS n FROM sqlite_master WHERE name = '") +
                                index + "'")[0]["n"]
                         .get<int>(),
                     1);
        QCOMPARE(rows.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i)
            QCOMPARE(rows[i]["sql"].get<std::string>(), expected[i]);

        // Beside the ten: the body each order's uploads send.
        QCOMPARE(f.rawQuery("SELECT sql FROM sqlite_master WHERE name = 'order_uploads'")[0]["sql"].get<std::string>(),
                 std::string("CREATE TABLE order_uploads (order_id INTEGER PRIMARY KEY, body TEXT, refusal TEXT)"));
        QCOMPARE(f.rawQuery("PRAGMA user_version")[0]["user_version"].get<int>(), 2);
        QCOMPARE(f.rawQuery("PRAGMA journal_mode")[0]["journal_mode"].get<std::string>(), std::string("wal"));
        for (const char* table : {"country", "products", "customers", "cart", "payment_methods", "orders",
                                  "hold_cart", "category", "users", "pricelist"}) {
            QCOMPARE(f.rawQuery(std::string("SELECT count(*) AS n FROM ") + table)[0]["n"].get<int>(), 0);
        }
    }

    // Opening an existing file must neither re-run the creation nor lose rows.
    void reopeningKeepsTheData()
    {
        DatabaseFixture f;
        std::vector<Country> countries{Country::fromJson({{"id", 1}, {"name", "Ruritania"}})};
        f.db().insertCounty(countries);
        f.close();
        f.reopen();
        QCOMPARE(f.db().getCountries().result().size(), size_t(1));
    }

    // A file of schema version 1 gets the table of upload bodies in one step, keeps its orders, and an
    // order stored then uploads its stored content, as it did.
    void aVersionOneStoreIsMigrated()
    {
        DatabaseFixture f;
        f.db().database().waitForFinished();
        f.close();
        const std::string content =
            R"({"config_id":"1","session_id":7,"orders":null,"customer":null,"sync_status":"unsync"})";
        f.rawExec("DROP TABLE order_uploads; PRAGMA user_version=1; "
                  "INSERT INTO orders (name, creation_date, status, content) VALUES "
                  "('kest 0007-012-1000000', 1000000, 'unsync', '" + content + "')");
        f.reopen();

        const std::vector<StoredOrder> offline = f.db().getOfflineOrders().result();
        QCOMPARE(offline.size(), size_t(1));
        QVERIFY(!offline[0].body);
        QCOMPARE(offline[0].uploadBody(), content);
        f.close();
        QCOMPARE(f.rawQuery("PRAGMA user_version")[0]["user_version"].get<int>(), 2);
        QCOMPARE(f.rawQuery("SELECT count(*) AS n FROM sqlite_master WHERE name = 'order_uploads'")[0]["n"].get<int>(),
                 1);
    }

    // A file kept from before the product search index: opening it adds the index, leaves the ten
    // tables as they are, and the stored catalogue is taken into the index in steps.
    void aStoreWithoutTheProductIndexGetsIt()
    {
        DatabaseFixture f;
        f.db().database().waitForFinished();
        f.close();
        f.rawExec(
            "DROP TABLE product_search; DROP TABLE product_search_terms; DROP TABLE product_search_pending; "
            "DROP TRIGGER product_search_after_insert; DROP TRIGGER product_search_after_update; "
            "DROP TRIGGER product_search_after_delete; DROP INDEX products_barcode");
        const json::Json tablesBefore =
            f.rawQuery("SELECT sql FROM sqlite_master WHERE name NOT LIKE 'product%' "
                       "OR name = 'products' ORDER BY rowid");
        std::string rows;
        for (int id = 1; id <= 250; ++id)
            rows += (rows.empty() ? "" : ",") +
                    ("(" + std::to_string(id) + ", 'Kept " + std::to_string(id) + "')");
        f.rawExec("INSERT INTO products (id, display_name) VALUES " + rows);
        f.reopen();

        const auto first = f.db().indexProducts(100).result();
        QCOMPARE(first.indexed, std::int64_t(100));
        QCOMPARE(first.waiting, std::int64_t(150));
        const auto second = f.db().indexProducts(100).result();
        QCOMPARE(second.waiting, std::int64_t(50));
        const ProductPage found =
            f.db().findProducts(productSearch::Field::NameOrCode, "Kept 2", 0, 100).result();
        QCOMPARE(found.products.size(), size_t(62));                           // 2, 20-29, 200-250
        QCOMPARE(f.db().indexProducts(100).result().waiting, std::int64_t(0)); // the search took in the rest

        QCOMPARE(
            f.rawQuery("SELECT sql FROM sqlite_master WHERE name NOT LIKE 'product%' OR name = 'products' "
                       "ORDER BY rowid"),
            tablesBefore);
        QCOMPARE(f.rawQuery("SELECT count(*) AS n FROM sqlite_master WHERE name = 'products_barcode'")[0]["n"]
                     .get<int>(),
                 1);
    }

    // Both search indexes merge their segments sixteen at a time, which halves what filling them
    // costs; an index made with the default gets the width when its store is opened again.
    void searchIndexesMergeSixteenSegmentsAtATime()
    {
        DatabaseFixture f;
        f.db().database().waitForFinished();
        f.close();
        const auto width = [&](const std::string& index) {
            const json::Json rows = f.rawQuery("SELECT v FROM " + index + "_config WHERE k = 'automerge'");
            return rows.empty() ? 4 : rows[0]["v"].get<int>();
        };
        QCOMPARE(width("product_search"), 16);
        QCOMPARE(width("customer_search"), 16);
        f.rawExec("DELETE FROM product_search_config WHERE k = 'automerge'; "
                  "DELETE FROM customer_search_config WHERE k = 'automerge'");
        f.reopen();
        f.db().database().waitForFinished();
        f.close();
        QCOMPARE(width("product_search"), 16);
        QCOMPARE(width("customer_search"), 16);
    }

    // A folder that cannot hold the file: every operation fails with a message naming it, nothing hangs.
    void unusableFolderFailsEachOperation()
    {
        QTemporaryDir parent;
        QFile blocker(parent.path() + "/file");
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        MyDatabase db(parent.path() + "/file");
        const std::string failure = failureOf(db.getProducts());
        QVERIFY2(failure.rfind("getProducts: ", 0) == 0, failure.c_str());
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^insertCounty: "));
        std::vector<Country> none;
        QVERIFY(failureOf(db.insertCounty(none)).rfind("insertCounty: ", 0) == 0);
    }
};

QTEST_GUILESS_MAIN(TestDatabaseSchema)
#include "test_database_schema.moc"
