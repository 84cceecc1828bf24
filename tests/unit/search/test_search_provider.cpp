/*
 * Runs searches against a real database file and checks which products come back, in what order,
 * and what happens when requests overlap. Digits look at barcodes, other text at names and
 * references; text with no letter, digit or underscore is ignored, and an empty text clears the
 * results. Replies arrive on the event loop, so the tests wait for a signal or call `settle`
 * before they look. Matches are read 100 at a time, and a reply that a later request has replaced
 * must not alter the list.
 */
#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <memory>

#include "database_fixture.h"
#include "search_catalogue.h"
#include "state/search_provider.h"

using Ids = std::vector<std::int64_t>;
// Lets a list of ids be a column of the test table.
Q_DECLARE_METATYPE(Ids)

// The search of the local catalogue over a real database file.
class TestSearchProvider : public QObject {
    Q_OBJECT

    std::unique_ptr<DatabaseFixture> store;
    std::unique_ptr<SearchProvider> search;

    // Lets every reply already issued reach the provider: the store answers in order, so once a
    // later read is done the earlier replies are queued on this thread.
    void settle()
    {
        // Waiting here blocks the thread without handling events; the replies are delivered by the
        // next line.
        store->db().getProducts().waitForFinished();
        QCoreApplication::processEvents();
    }

    void searchFor(const QString& text)
    {
        // Attached before the query so that a signal sent during the call is counted too.
        QSignalSpy told(search.get(), &SearchProvider::changed);
        search->queryProductFromDatabase(text);
        QTRY_COMPARE(told.count(), 1);
    }

private slots:
    void init()
    {
        store = std::make_unique<DatabaseFixture>();
        storeSearchCatalogue(store->db());
        search = std::make_unique<SearchProvider>(store->db());
    }

    void cleanup()
    {
        search.reset();
        store.reset();
    }

    // In these rows `isNumeric` wants an optional minus and then ASCII digits to the very end,
    // `isMixed` at least one letter, digit or underscore of any script. Text that is numeric is
    // also mixed.
    void patterns_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("numeric");
        QTest::addColumn<bool>("mixed");
        QTest::newRow("digits") << "4006" << true << true;
        QTest::newRow("negative") << "-12" << true << true;
        QTest::newRow("minus alone") << "-" << false << false;
        QTest::newRow("digits then a space") << "4006 " << false << true;
        // A `$` at the end of a regular expression also matches before a final line break, which
        // would let this one pass as numeric.
        QTest::newRow("digits then a line break") << "4006\n" << false << true;
        QTest::newRow("letters") << "ab" << false << true;
        QTest::newRow("underscore") << "_" << false << true;
        QTest::newRow("spaces") << "   " << false << false;
        QTest::newRow("symbols") << "%'-" << false << false;
        QTest::newRow("letters outside ASCII") << QString::fromUtf8("éü") << false << true;
        QTest::newRow("Chinese") << QString::fromUtf8("苹果") << false << true;
        QTest::newRow("Arabic") << QString::fromUtf8("شاي") << false << true;
        // Digits of another script count as mixed only.
        QTest::newRow("Arabic-Indic digits") << QString::fromUtf8("٤٥") << false << true;
    }

    void patterns()
    {
        QFETCH(QString, text);
        QFETCH(bool, numeric);
        QFETCH(bool, mixed);
        QCOMPARE(SearchProvider::isNumeric(text), numeric);
        QCOMPARE(SearchProvider::isMixed(text), mixed);
    }

    void results_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Ids>("ids");
        // Digits only look at barcodes: product 1 has the reference 4006 and is not found.
        QTest::newRow("digits search barcodes") << "4006" << Ids{2, 4};
        // Found inside the barcode 99-12.
        QTest::newRow("a negative number searches barcodes") << "-12" << Ids{3};
        // "Table" and "Baby" hold the letters, and product 4 also has the reference XAB9.
        QTest::newRow("letters search names and references") << "ab" << Ids{3, 4};
        QTest::newRow("a reference") << "CB-" << Ids{2};
        QTest::newRow("nothing found") << "zz" << Ids{};
        QTest::newRow("a quote is a character") << "O'Brien" << Ids{5};
        // Pasted into the SQL, this could make the condition true for every row; as text it occurs
        // in no name or reference.
        QTest::newRow("quoted SQL stays text") << "x' OR '1'='1" << Ids{};
        QTest::newRow("a statement stays text") << "a'; DELETE FROM products; --" << Ids{};
        // LIKE's wildcards match only themselves.
        QTest::newRow("50% is text") << "50%" << Ids{6};
        QTest::newRow("% between words is text") << "% o" << Ids{6};
        // As a wildcard the underscore would also match the hyphen in MUG-2 and bring in product
        // 7.
        QTest::newRow("_ is text") << "MUG_" << Ids{6};
        QTest::newRow("a backslash is text") << "Mugs\\" << Ids{};
        QTest::newRow("Chinese name") << QString::fromUtf8("苹果") << Ids{8};
        QTest::newRow("Arabic name") << QString::fromUtf8("أخضر") << Ids{9};
    }

    void results()
    {
        QFETCH(QString, text);
        QFETCH(Ids, ids);
        searchFor(text);
        QCOMPARE(idsOf(search->results()), ids);
        QCOMPARE(search->count(), static_cast<int>(ids.size()));
        // The catalogue is untouched by whatever the text held.
        QCOMPARE(store->rawQuery("SELECT COUNT(*) AS n FROM products")[0]["n"].get<int>(),
                 static_cast<int>(searchCatalogue().size()));
    }

    void eachQueryReadsRecordsOfItsOwn()
    {
        searchFor("4006");
        // A copy of the first reference, since the next query replaces the list.
        const ProductRef first = search->results().front();
        searchFor("4006");
        QVERIFY(search->results().front() != first);
        QCOMPARE(search->results().front()->id, first->id);
    }

    void onlySpacesOrSymbolsKeepTheResultsSilently()
    {
        searchFor("ab");
        QSignalSpy told(search.get(), &SearchProvider::changed);
        search->queryProductFromDatabase("   ");
        search->queryProductFromDatabase("%");
        // Gives a reply time to arrive, so that a count of zero means no query was answered.
        settle();
        QCOMPARE(told.count(), 0);
        QCOMPARE(idsOf(search->results()), (Ids{3, 4}));
    }

    void clearingEmptiesAtOnce()
    {
        searchFor("ab");
        QSignalSpy told(search.get(), &SearchProvider::changed);
        search->queryProductFromDatabase("");
        // Checked without running the event loop: clearing signals inside the call and waits for
        // no read.
        QCOMPARE(told.count(), 1);
        QVERIFY(search->results().empty());
    }

    void theLastIssuedQueryWins()
    {
        // Work queued ahead keeps the first replies from arriving before the next query is issued.
        std::vector<Product> filler(300);
        for (std::size_t i = 0; i < filler.size(); ++i) {
            filler[i].id = 100 + static_cast<std::int64_t>(i);
            filler[i].display_name = "Filler";
        }
        store->db().insertProducts(filler);
        // The reply holding products 2 and 4 comes after the clear and must be dropped.
        search->queryProductFromDatabase("4006");
        search->queryProductFromDatabase("");
        settle();
        QVERIFY(search->results().empty());

        search->queryProductFromDatabase("4006");
        search->queryProductFromDatabase("ab");
        settle();
        QCOMPARE(idsOf(search->results()), (Ids{3, 4}));
    }

    void manyMatchesAreReadAPageAtATime()
    {
        storeBulkProducts(store->db(), 250);
        searchFor("Bulk");
        QCOMPARE(search->count(), 100);
        QCOMPARE(search->results().front()->id, 1000);
        QVERIFY(search->hasMore());

        QSignalSpy appended(search.get(), &SearchProvider::appended);
        search->loadMore();
        search->loadMore(); // a page already on its way: nothing more is asked
        QTRY_COMPARE(appended.count(), 1);
        // Gives a second page, had one been requested, the time to show up.
        settle();
        QCOMPARE(appended.count(), 1);
        QCOMPARE(appended.at(0).at(0).toInt(), 100);
        QCOMPARE(search->count(), 200);

        // A product removed since the query is left out; the last page ends the results.
        store->rawExec("DELETE FROM products WHERE id = 1230");
        search->loadMore();
        QTRY_COMPARE(appended.count(), 2);
        // The last page would hold ids 1200 to 1249; without 1230 it adds 49 rows to the 200.
        QCOMPARE(search->count(), 249);
        QCOMPARE(search->results().back()->id, 1249);
        QVERIFY(!search->hasMore());
        const Ids ids = idsOf(search->results());
        QVERIFY(std::is_sorted(ids.begin(), ids.end()));
    }

    void aPageAskedForTheShownListIsNotTakenByAQueryStillOnItsWay()
    {
        storeBulkProducts(store->db(), 250);
        searchFor("Bulk");
        // "Bulk 1", "Bulk 10".."Bulk 19", "Bulk 100".."Bulk 199": 111 matches.
        search->queryProductFromDatabase("Bulk 1");
        search->loadMore(); // the next page of "Bulk", asked before the new results are in
        settle();
        // A second round also delivers reads that were issued while the first replies were
        // handled.
        settle();
        QCOMPARE(search->count(), 100);
        // Ordered by id, the matches start 1001, 1010, while plain "Bulk" would have 1001 in this
        // place.
        QCOMPARE(search->results()[1]->id, 1010);
        QVERIFY(search->hasMore());

        QSignalSpy appended(search.get(), &SearchProvider::appended);
        // The dropped page must not block later ones: this adds the remaining 11.
        search->loadMore();
        QTRY_COMPARE(appended.count(), 1);
        QCOMPARE(search->count(), 111);
        QCOMPARE(search->results().back()->id, 1199);
        QVERIFY(!search->hasMore());
    }

    // Unlike an empty text, spaces do not cancel a query on its way.
    void spacesAfterAPendingQueryLetItFinish()
    {
        search->queryProductFromDatabase("ab");
        search->queryProductFromDatabase("  ");
        QTRY_COMPARE(idsOf(search->results()), (Ids{3, 4}));
    }
};

QTEST_GUILESS_MAIN(TestSearchProvider)
#include "test_search_provider.moc"
