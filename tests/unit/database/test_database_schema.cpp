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
        // AUTOINCREMENT adds SQLite's own sqlite_sequence table; the customer search index comes
        // after the records' tables and is looked at on its own.
        const json::Json rows =
            f.rawQuery("SELECT sql FROM sqlite_master WHERE type = 'table' AND name != 'sqlite_sequence' "
                       "AND name NOT LIKE 'customer\\_search%' ESCAPE '\\' ORDER BY rowid");
        QCOMPARE(f.rawQuery("SELECT count(*) AS n FROM sqlite_master WHERE name = 'customer_search'")[0]["n"]
                     .get<int>(),
                 1);
        QCOMPARE(rows.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i)
            QCOMPARE(rows[i]["sql"].get<std::string>(), expected[i]);

        QCOMPARE(f.rawQuery("PRAGMA user_version")[0]["user_version"].get<int>(), 1);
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
