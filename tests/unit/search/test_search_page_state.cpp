/*
 * Checks the product tiles of a search page: their prices, the reading of further pages and what a
 * new page starts with. A test opens a real database holding the catalogue, puts the search and
 * category providers on it and builds the page from those two. A query goes from the page to the
 * search provider, and the reply comes back through the event loop to the page's list model. The
 * providers outlive a page, so results carry over to the next one.
 */
#include <QSignalSpy>
#include <QTest>

#include <memory>

#include "database_fixture.h"
#include "screens/search/search_page_state.h"
#include "search_catalogue.h"
#include "state/category_provider.h"
#include "state/search_provider.h"

namespace {

// A price list with one entry, so a product other than `productId` has no price in it.
PriceListItem priceList(std::int64_t id, const char* name, std::int64_t productId, double price)
{
    PricelistData entry;
    entry.productId = productId;
    entry.price = price;
    PriceListItem list;
    list.id = id;
    list.name = name;
    list.data = std::vector<PricelistData>{entry};
    return list;
}

} // namespace

// The search page's tiles: the shared results, priced by the selected price list.
class TestSearchPageState : public QObject {
    Q_OBJECT

    std::unique_ptr<DatabaseFixture> store;
    std::unique_ptr<SearchProvider> search;
    std::unique_ptr<CategoryProvider> categories;

    void open(const std::vector<PriceListItem>& lists)
    {
        store = std::make_unique<DatabaseFixture>();
        storeSearchCatalogue(store->db());
        store->db().insertPriceList(lists).waitForFinished();
        search = std::make_unique<SearchProvider>(store->db());
        categories = std::make_unique<CategoryProvider>(store->db());
        // Price lists load through the event loop; a page built sooner could price its tiles
        // without them.
        QTRY_VERIFY(categories->priceListsLoaded());
    }

    static QString priceOf(SearchPageState& page, int row)
    {
        ProductListModel* tiles = page.results();
        return tiles->data(tiles->index(row), ProductListModel::PriceTextRole).toString();
    }

    void searchFor(SearchPageState& page, const QString& text)
    {
        // The spy is attached before the query because an empty text is answered inside the call
        // itself.
        QSignalSpy told(search.get(), &SearchProvider::changed);
        page.query(text);
        QTRY_COMPARE(told.count(), 1);
    }

private slots:
    // The providers work on the store's database, so they go before it. After `hint`, which opens
    // nothing, the pointers are null and the resets do nothing.
    void cleanup()
    {
        categories.reset();
        search.reset();
        store.reset();
    }

    void hint_data()
    {
        QTest::addColumn<QString>("translation");
        QTest::addColumn<QString>("hint");
        QTest::newRow("translated") << QString::fromUtf8("Search…") << QString::fromUtf8("Search…");
        // A lookup that yields the key itself, or nothing, gives the dots.
        QTest::newRow("key missing") << "search"
                                     << "...";
        QTest::newRow("no language file") << ""
                                          << "...";
    }

    void hint()
    {
        QFETCH(QString, translation);
        QFETCH(QString, hint);
        QCOMPARE(SearchPageState::hintFor(translation), hint);
    }

    void resultsArePricedByTheSelectedList()
    {
        open({priceList(10, "Retail", 4, 20.0), priceList(11, "Wholesale", 4, 7.5)});
        SearchPageState page(*search, *categories);
        searchFor(page, "ab");
        // Products 3 and 4 match. Product 3 has no entry and keeps its stored 10.0; product 4
        // takes 20.0 from the first list, which applies before any selection.
        QCOMPARE(page.results()->count(), 2);
        QCOMPARE(priceOf(page, 0), QString("10.0/Units"));
        QCOMPARE(priceOf(page, 1), QString("20.0/Units"));

        QSignalSpy redrawn(page.results(), &ProductListModel::dataChanged);
        // The argument is a position, not an id: 1 is Wholesale. The shown rows are repriced
        // without a new query.
        categories->setSelectedPriceItem(1);
        QCOMPARE(redrawn.count(), 1);
        QCOMPARE(priceOf(page, 1), QString("7.5/Units"));
    }

    void scrollingToTheEndReadsTheNextPagePriced()
    {
        open({priceList(10, "Retail", 1120, 3.5), priceList(11, "Wholesale", 1, 2.0)});
        storeBulkProducts(store->db(), 150);
        SearchPageState page(*search, *categories);
        searchFor(page, "Bulk");
        ProductListModel* tiles = page.results();
        QCOMPARE(tiles->count(), 100);
        QVERIFY(tiles->canFetchMore({}));

        QSignalSpy inserted(tiles, &QAbstractItemModel::rowsInserted);
        tiles->fetchMore({});
        QTRY_COMPARE(tiles->count(), 150);
        QCOMPARE(inserted.count(), 1);
        QVERIFY(!tiles->canFetchMore({}));
        // Row 120 is product 1120 (ids start at 1000), which lies on the second page and has an
        // entry. Bulk products have no unit name, so no "/Units" follows the price.
        QCOMPARE(priceOf(page, 120), QString("3.5"));
        QCOMPARE(priceOf(page, 149), QString("1.0"));
    }

    void withoutPriceListsTheStoredPricesShow()
    {
        open({});
        SearchPageState page(*search, *categories);
        searchFor(page, "4006");
        QCOMPARE(priceOf(page, 1), QString("10.0/Units"));
    }

    void aNewVisitShowsThePreviousResults()
    {
        open({});
        {
            // This page is destroyed at the end of the block, while the provider keeps the results
            // it found.
            SearchPageState first(*search, *categories);
            searchFor(first, "ab");
        }
        SearchPageState again(*search, *categories);
        QCOMPARE(again.results()->count(), 2);
        searchFor(again, "");
        QCOMPARE(again.results()->count(), 0);
    }

    void speechRecognitionIsInitialisedButNeverAvailable()
    {
        open({});
        SearchPageState page(*search, *categories);
        QVERIFY(!page.speech()->initialized());
        page.activateSpeechRecognizer();
        QVERIFY(page.speech()->initialized());
        QVERIFY(!page.speech()->available());
    }
};

QTEST_GUILESS_MAIN(TestSearchPageState)
#include "test_search_page_state.moc"
