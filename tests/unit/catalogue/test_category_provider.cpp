/*
 * Runs a CategoryProvider against a MyDatabase in a temporary folder and checks which products its
 * filter returns and what prices it writes into the product records. A provider starts reading the
 * store when it is made, so a test stores its categories or price lists first, then calls
 * loadedProvider, then filters. Data stored after that is picked up through fetchDataFromDb. The
 * provider is local to each test and is gone before cleanup closes the database it was made with.
 */
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "sample_product.h"
#include "state/category_provider.h"
#include "storage/database/my_database.h"

namespace {

// The category is raw JSON because records hold it as text, a number, null or false, and the
// filter has to cope with each form.
ProductRef product(std::int64_t id, json::Json category)
{
    ProductRef record = sampleProductRef(id);
    record->pos_categ_id = std::move(category);
    return record;
}

PriceListItem priceList(std::int64_t id, const char* name, json::Json prices)
{
    return PriceListItem::fromJson({{"id", id}, {"name", name}, {"data", std::move(prices)}});
}

QList<std::int64_t> idsOf(const std::vector<ProductRef>& products)
{
    QList<std::int64_t> ids;
    // A record without an id is listed as -1, so it makes the comparison fail instead of dropping
    // out of sight.
    for (const ProductRef& item : products)
        ids << item->id.value_or(-1);
    return ids;
}

} // namespace

// The category filter and the price lists over a real database file: what the grid is given and
// what the shared records are priced at.
class TestCategoryProvider : public QObject {
    Q_OBJECT

    QTemporaryDir folder;
    std::unique_ptr<MyDatabase> db;

    std::unique_ptr<CategoryProvider> loadedProvider()
    {
        // The outcome of the wait is dropped here because QVERIFY returns without a value and
        // cannot stand in a function that returns a pointer. Tests that depend on the load check
        // both flags themselves.
        auto provider = std::make_unique<CategoryProvider>(*db);
        (void)QTest::qWaitFor([&] { return provider->categoriesLoaded() && provider->priceListsLoaded(); }, 10000);
        return provider;
    }

    void storeCategories()
    {
        // The ids 3 and 30 share a digit on purpose: a filter that compared beginnings of the text
        // would show a product of category 30 under Drinks.
        std::vector<Category> categories{Category::fromJson({{"id", 3}, {"name", "Drinks"}}),
                                         Category::fromJson({{"id", 30}, {"name", "Bakery"}})};
        db->insertCategories(categories).waitForFinished();
    }

private slots:
    void init()
    {
        QVERIFY(folder.isValid());
        db = std::make_unique<MyDatabase>(folder.path());
    }

    void cleanup()
    {
        // The database goes before its folder, since a file still open can keep the folder from
        // being removed. The new QTemporaryDir gives the next test, or the next data row, an empty
        // place.
        db.reset();
        QVERIFY(folder.remove());
        folder = {};
    }

    void priceListRepricesSharedRecords()
    {
        db->insertPriceList({priceList(1, "Members", {{{"productId", 7}, {"price", 8}}}),
                             priceList(2, "Staff", {{{"productId", 5}, {"price", 3}}})})
            .waitForFinished();
        auto provider = loadedProvider();
        QVERIFY(provider->categoriesLoaded() && provider->priceListsLoaded());
        QCOMPARE(provider->priceListNames(), QStringList({"Members", "Staff"}));
        const std::vector<ProductRef> catalogue{product(5, 1), product(7, 1)};
        // A second reference to the record of product 7, as a cart would hold it. The new price
        // has to show through it, so the filter must change the record and not a copy.
        const ProductRef cartLine = catalogue[1];

        // Called for its effect on prices. The first list applies without being selected: product
        // 7 goes from 10 to 8, and with the sample's 15 % tax (10 gives 11.5) to 9.2. Product 5 is
        // not in that list and stays at 10.
        provider->filterProductList(catalogue);
        QCOMPARE(cartLine->unit_price, std::optional<std::string>("8.0"));
        QCOMPARE(cartLine->price_tax_inclusive, std::optional<std::string>("9.2"));
        QCOMPARE(catalogue[0]->unit_price, std::optional<std::string>("10"));

        // A list without a price for product 7 leaves it at the last price it was given.
        QSignalSpy changed(provider.get(), &CategoryProvider::changed);
        provider->setSelectedPriceItem(1);
        // Counted without turning the event loop, so the signal has to be sent inside
        // setSelectedPriceItem.
        QCOMPARE(changed.count(), 1);
        provider->filterProductList(catalogue);
        QCOMPARE(cartLine->unit_price, std::optional<std::string>("8.0"));
        QCOMPARE(catalogue[0]->unit_price, std::optional<std::string>("3.0"));
        // Repricing reaches memory only.
        QCOMPARE(db->getProducts().result().size(), std::size_t(0));
    }

    void withoutPriceListsPricesStay()
    {
        auto provider = loadedProvider();
        QVERIFY(provider->categoriesLoaded() && provider->priceListsLoaded());
        QCOMPARE(provider->priceListCount(), 0);
        QVERIFY(!provider->getSelectedPriceListItem());
        const std::vector<ProductRef> catalogue{product(7, 1)};
        QCOMPARE(idsOf(provider->filterProductList(catalogue)), QList<std::int64_t>({7}));
        QCOMPARE(catalogue[0]->unit_price, std::optional<std::string>("10"));
        QCOMPARE(catalogue[0]->price_tax_inclusive, std::optional<std::string>("11.5"));
    }

    // A shop opened for the first time stores its categories after the provider was made.
    void categoriesStoredLaterAreReread()
    {
        auto provider = loadedProvider();
        // The first entry exists without any stored category, so a stored category's index is one
        // higher than its place in the store.
        QCOMPARE(provider->categoryNames(), QStringList({"All Products"}));
        storeCategories();
        QSignalSpy changed(provider.get(), &CategoryProvider::changed);
        provider->fetchDataFromDb();
        // The wait accepts only a signal sent after it has begun, so the reading must end through
        // the event loop and not inside fetchDataFromDb.
        QVERIFY(changed.wait());
        QCOMPARE(provider->categoryNames(), QStringList({"All Products", "Drinks", "Bakery"}));
        // A second reading replaces, never repeats.
        provider->fetchDataFromDb();
        QVERIFY(changed.wait());
        QCOMPARE(provider->categoryCount(), 3);
    }

    void categoryFilter_data()
    {
        // An index into categoryNames, not a category id: 1 selects Drinks, whose id is 3.
        QTest::addColumn<int>("selected");
        QTest::addColumn<QList<std::int64_t>>("shown");
        QTest::newRow("All Products") << 0 << QList<std::int64_t>({1, 2, 3, 4, 5});
        QTest::newRow("id 3") << 1 << QList<std::int64_t>({1, 2});
        QTest::newRow("id 30") << 2 << QList<std::int64_t>({3});
    }

    void categoryFilter()
    {
        QFETCH(int, selected);
        storeCategories();
        auto provider = loadedProvider();
        QVERIFY(provider->categoriesLoaded() && provider->priceListsLoaded());
        QCOMPARE(provider->categoryNames(), QStringList({"All Products", "Drinks", "Bakery"}));
        // As stored (text) and as downloaded (a number); none and a boolean match no category.
        const std::vector<ProductRef> catalogue{product(1, "3"), product(2, 3), product(3, "30"),
                                                product(4, nullptr), product(5, false)};
        provider->setSelected(selected);
        QCOMPARE(provider->selectedCategory(), selected);
        QTEST(idsOf(provider->filterProductList(catalogue)), "shown");
    }
};

QTEST_MAIN(TestCategoryProvider)
#include "test_category_provider.moc"
