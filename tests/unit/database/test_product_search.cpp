/*
 * Checks the paged product search against two slower reads of the same store. It must return
 * exactly the products that a folded read of the whole table finds, in rising order of id, and at
 * least those that the LIKE read finds. The generated catalogue and the keyword table supply the
 * cases, and compare does the checking for nearly all tests. Other tests change the rows, rebuild
 * the index from an older layout, search a large catalogue and cancel a search. The tests share
 * the store held in f, and one that calls for a new store leaves it to those after it.
 */
#include <QtTest>

#include <algorithm>
#include <functional>

#include "database_fixture.h"
#include "storage/database/search_fold.h"

namespace {

using Ids = std::vector<std::int64_t>;
using productSearch::Field;

// 34 is the ASCII double quote, which also encloses strings in an FTS5 query. A keyword that holds
// it must be searched for as text and not end such a string.
constexpr char kQuote = 34;

// Keeps the order of the rows, which the comparisons rely on. A missing id shows up as 0.
Ids idsOf(const std::vector<Product>& products)
{
    Ids ids;
    for (const auto& p : products)
        ids.push_back(p.id.value_or(0));
    return ids;
}

// A catalogue where the index and LIKE could part ways: accents in either case (LIKE folds ASCII
// only, the index folds more), names of one or two letters, digits in names, references and barcodes,
// LIKE's wildcards, the index's quote, and missing fields.
std::vector<Product> generatedCatalogue()
{
    const std::vector<const char*> names = {"Crème brûlée",
                                            "CRÈME fraîche",
                                            "Jalapeño 250g",
                                            "JALAPEÑO",
                                            "Ærø cheese",
                                            "naïve tea",
                                            "ÉCLAIR",
                                            "éclair au café",
                                            "a",
                                            "Ab",
                                            "x",
                                            "100% juice",
                                            "Mug_2",
                                            "say 'cheese'",
                                            "Lamp 40W",
                                            "ß-Bier",
                                            "Straße",
                                            "İstanbul figs",
                                            "Øl",
                                            "Œuf",
                                            "10 pens",
                                            "Pen 10",
                                            "plain name"};
    std::vector<Product> products;
    // More than the thousand rows the search samples to leave out trigrams found almost everywhere.
    for (std::int64_t id = 1; id <= 1200; ++id) {
        Product p;
        // The ids run from 3 to 3600 in steps of 3, so paging cannot count on the next id being
        // one higher.
        p.id = id * 3; // gaps between ids
        // There are 23 names and 7 shares no factor with 23, so 23 ids in a row use each name
        // once. Id 1 takes index 7, id 2 index 14 and id 4 index 5, as 28 leaves 5.
        const auto pick = static_cast<std::size_t>(id * 7 % static_cast<std::int64_t>(names.size()));
        // Every 29th product has no name, and every fourth of the others gets its number added: 4
        // becomes "naïve tea 4". The quoted word is added after this, so 899, which is 29 times
        // 31, has a name made of the quoted word alone.
        if (id % 29 != 0)
            p.display_name = std::string(names[pick]) + (id % 4 == 0 ? " " + std::to_string(id) : "");
        // The index's own quote character inside a name.
        if (id % 31 == 0)
            p.display_name = p.display_name.value_or("") + kQuote + "cheese" + kQuote;
        // Every fifth product has no reference. The remainder makes references repeat: 2 gives é2,
        // and 98 gives é1, as 98 leaves 1.
        if (id % 5 != 0)
            p.default_code = (id % 2 ? "REF-" : "é") + std::to_string(id % 97);
        // Every eleventh product has no barcode. Number 1 gives 4000013 and number 50 gives
        // 4000650-1, so a few barcodes hold a dash for the keywords with one.
        if (id % 11 != 0)
            p.barcode = std::to_string(4000000 + id * 13) + (id % 50 == 0 ? "-1" : "");
        products.push_back(p);
    }
    return products;
}

} // namespace

// The catalogue search through its indexes against a plain read of every product, folded, and against
// the LIKE read it once was: it finds everything that read finds.
class TestProductSearch : public QObject {
    Q_OBJECT

    std::unique_ptr<DatabaseFixture> f;

    // Every page of the search, with a small page so that paging is exercised too.
    Ids paged(Field field, const std::string& keyword)
    {
        // Each page starts after the last id of the page before, and an empty page ends the loop.
        // Sixteen matches come as pages of 7, 7 and 2, then an empty one. The loop ends only if
        // the search returns ids above the one it was given; a page that repeated a row would also
        // show up as a duplicate in the comparison.
        Ids ids;
        std::int64_t after = 0;
        for (;;) {
            const ProductPage page = f->db().findProducts(field, keyword, after, 7).result();
            if (page.products.empty())
                return ids;
            for (const Product& p : page.products)
                ids.push_back(p.id.value_or(0));
            after = ids.back();
        }
    }

    // The ids of the older LIKE read, from the query that belongs to the field. They are not
    // sorted here, so compare relies on the order in which the query returns them.
    Ids scanned(Field field, const std::string& keyword)
    {
        return idsOf(field == Field::Barcode ? f->db().getProductsQueryBarCode(keyword).result()
                                             : f->db().getProductsQueryDefaultCode(keyword).result());
    }

    // Puts a new store with the 1200 generated products in place of the current one. The write is
    // waited for, so searches can follow at once.
    void freshStore()
    {
        f = std::make_unique<DatabaseFixture>();
        std::vector<Product> products = generatedCatalogue();
        f->db().insertProducts(products).waitForFinished();
    }

    // Every stored product whose searched fields, folded, hold the folded keyword.
    Ids foldedScan(Field field, const std::string& keyword)
    {
        // An empty folded keyword has to be ruled out below, because find would report it at the
        // start of every text and so match every product with a filled field. A missing field
        // matches nothing.
        const std::string wanted = searchFold::folded(keyword);
        const auto holds = [&wanted](const std::optional<std::string>& text) {
            return text && searchFold::folded(*text).find(wanted) != std::string::npos;
        };
        Ids ids;
        for (const Product& p : f->db().getProducts().result()) {
            if (!wanted.empty() &&
                (field == Field::Barcode ? holds(p.barcode) : holds(p.display_name) || holds(p.default_code)))
                ids.push_back(p.id.value_or(0));
        }
        // The search returns rising ids, so the expected list is sorted rather than left in the
        // order of getProducts.
        std::sort(ids.begin(), ids.end());
        return ids;
    }

    // A failed check returns from this helper only, so a loop in the calling test goes on to its
    // next keyword.
    void compare(const QString& keyword, bool digits)
    {
        const std::string k = keyword.toStdString();
        const Field field = digits ? Field::Barcode : Field::NameOrCode;
        const Ids found = paged(field, k);
        QCOMPARE(found, foldedScan(field, k));
        const Ids like = scanned(field, k);
        // Only inclusion is asked for, as folding finds more: "crè" matches "CRÈME fraîche" when
        // folded but not with LIKE. std::includes needs both lists in rising order. It also fails
        // if LIKE takes % or _ in the keyword as a wildcard, since that read would then return
        // products the search does not.
        QVERIFY(std::includes(found.begin(), found.end(), like.begin(), like.end()));
    }

public:
    static void keywords()
    {
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<bool>("digits");
        // Keywords of one or two letters are shorter than a trigram and cannot be looked up as
        // one. "cheese OR tea" and "tea*" would be operators in an FTS5 query, and here must be
        // plain text. Some, such as "zqy", match nothing.
        for (const char* k : {"a",
                              "A",
                              "é",
                              "É",
                              "ab",
                              "AB",
                              "è",
                              "crè",
                              "CRÈ",
                              "ème",
                              "brûl",
                              "BRÛL",
                              "ñ",
                              "Ñ",
                              "eño",
                              "EÑO",
                              "ø",
                              "Ø",
                              "æ",
                              "ß",
                              "SS",
                              "ss",
                              "ı",
                              "İst",
                              "ist",
                              "œ",
                              "x",
                              "zq",
                              "zqy",
                              "%",
                              "0%",
                              "_",
                              "g_",
                              "'",
                              "10",
                              "0 p",
                              "n 1",
                              "REF",
                              "ref-1",
                              "é1",
                              "É1",
                              "cheese OR tea",
                              "tea*",
                              "-",
                              "plain name",
                              "Crème brûlée 12",
                              "no such product"})
            QTest::newRow(k) << QString::fromUtf8(k) << false;
        QTest::newRow("quote") << QString(QChar(kQuote)) << false;
        QTest::newRow("quote and letters") << QString(QChar(kQuote)) + "ch" << false;
        // Barcodes run from 4000013 to 4015600, some with -1 at the end. So 4 and 40 are in every
        // one of them, 400 in most, and 99999999 in none.
        for (const char* k : {"4", "40", "400", "4000013", "13", "-1", "0-1", "99999999"})
            QTest::newRow((std::string("digits ") + k).c_str()) << QString::fromUtf8(k) << true;
    }

private slots:
    // One store for the read-only comparisons; a test that writes makes its own.
    void initTestCase() { freshStore(); }
    void cleanupTestCase() { f.reset(); }

    void sameAsTheFoldedRead_data() { keywords(); }
    void sameAsTheFoldedRead()
    {
        QFETCH(QString, keyword);
        QFETCH(bool, digits);
        compare(keyword, digits);
    }

    void notAComparisonOfEmptyLists()
    {
        // Two empty lists would pass compare, so these keywords of different kinds are shown to
        // have matches in the generated catalogue.
        QVERIFY(!scanned(Field::NameOrCode, "crè").empty());
        QVERIFY(!scanned(Field::NameOrCode, "Ø").empty());
        QVERIFY(!scanned(Field::Barcode, "13").empty());
    }

    // Every write keeps the index in step: a replaced row, a row changed or removed behind the
    // store's back, and the catalogue dropped and stored again.
    void followsTheTable()
    {
        freshStore();
        std::vector<Product> changed = generatedCatalogue();
        changed.resize(200);
        // Writing the first 200 products again under their old ids, 3 to 600, must replace their
        // names in the index. The old names must no longer be found for these rows, and the new
        // ones must be.
        for (Product& p : changed)
            p.display_name = "Ab crème " + std::to_string(*p.id % 13);
        f->db().insertProducts(changed).waitForFinished();
        // This SQL goes past the store's own methods, so the index can follow it only from within
        // the database. Afterwards 4000013 belongs to product 3, which had it from the start, and
        // to 9, 18 and 27, but not to 36, which is deleted because 4 divides it.
        f->rawExec("UPDATE products SET barcode = '4000013' WHERE id % 9 = 0; DELETE FROM products WHERE id "
                   "% 4 = 0");
        for (const auto& [keyword, digits] : std::vector<std::pair<QString, bool>>{{"Ab", false},
                                                                                   {"crè", false},
                                                                                   {"Ab crème 1", false},
                                                                                   {"Jalapeño", false},
                                                                                   {"4000013", true}})
            compare(keyword, digits);
        f->db().deleteProduct().waitForFinished();
        std::vector<Product> again = generatedCatalogue();
        again.resize(300);
        f->db().insertProducts(again).waitForFinished();
        for (const auto& [keyword, digits] : std::vector<std::pair<QString, bool>>{
                 {"Ab", false}, {"crème", false}, {"Jalapeño", false}, {"4000013", true}, {"40", true}})
            compare(keyword, digits);
        // Only the changed rows had this name, and they went with the dropped catalogue. A match
        // here would come from an index entry that outlived its product.
        QVERIFY(paged(Field::NameOrCode, "Ab crème").empty());
    }

    // A file of the earlier version, whose index kept the fields unfolded with barcodes among them:
    // opening it makes the indexes again, and the folded search finds what it did not.
    void anIndexOfTheEarlierVersionIsMadeAgain()
    {
        freshStore();
        // Shows that the keyword is found before the index is replaced, so the same check at the
        // end speaks of the rebuilt index.
        QVERIFY(!paged(Field::NameOrCode, "creme").empty());
        f->close();
        // The store is closed while its file is altered, and opening it again has to notice the
        // old layout. A trigram needs three characters, so the two added to each text let even a
        // one-letter name leave a term. A missing field stays null, as joining text to null gives
        // null in SQL.
        f->rawExec("DROP TABLE product_search; DROP TABLE product_search_terms; DROP TABLE product_barcode_search; "
                   "DROP TABLE product_barcode_search_terms; DROP TABLE product_barcode_search_pending; "
                   "DROP TRIGGER product_barcode_search_after_insert; "
                   "DROP TRIGGER product_barcode_search_after_update; "
                   "DROP TRIGGER product_barcode_search_after_delete; "
                   "CREATE VIRTUAL TABLE product_search USING fts5(display_name, default_code, barcode, "
                   "tokenize = 'trigram', detail = 'none'); "
                   "CREATE VIRTUAL TABLE product_search_terms USING fts5vocab(product_search, 'row'); "
                   "INSERT INTO product_search (rowid, display_name, default_code, barcode) SELECT id, "
                   "display_name || char(1, 1), default_code || char(1, 1), barcode || char(1, 1) FROM products");
        f->reopen();
        // One step of 500 out of 1200 products leaves 700 waiting. The comparisons that follow
        // still demand every match, including products this step did not reach.
        QCOMPARE(f->db().indexProducts(500).result().waiting, std::int64_t(700));
        for (const auto& [keyword, digits] : std::vector<std::pair<QString, bool>>{
                 {"creme", false}, {"CRÈME", false}, {"strasse", false}, {"jalapeno", false}, {"40", true}})
            compare(keyword, digits);
        QVERIFY(!paged(Field::NameOrCode, "creme").empty());
        // LIKE does not take è for e, so this keyword is found through the folding alone.
        QVERIFY(scanned(Field::NameOrCode, "creme").empty());
    }

    // A short keyword that few products hold: the plain scan gives up after a while and the
    // index's terms find them.
    void aRareShortKeywordInALargeCatalogue()
    {
        f = std::make_unique<DatabaseFixture>();
        std::vector<Product> products(60000);
        for (std::size_t i = 0; i < products.size(); ++i) {
            // Ids start at 1 because paging starts after 0, and a product with id 0 would be
            // passed over.
            products[i].id = static_cast<std::int64_t>(i) + 1;
            products[i].display_name = "Item " + std::to_string(i);
            products[i].barcode = std::to_string(5000000 + i);
        }
        // The rare names sit near the end, so a scan in order of id passes 59990 products before
        // the first match. The ids are one above the positions: 59991 and 59996, then 70000 for
        // the product added last.
        products[59990].display_name = "Quartz clock";
        products[59995].default_code = "QZ-1";
        products.push_back(
            Product::fromJson({{"id", 70000}, {"display_name", "Ørsted quiz"}, {"barcode", "99"}}));
        f->db().insertProducts(products).waitForFinished();
        // "q" and "z" each find all three special products, by name or by reference, while "Qu"
        // finds only 59991 and 70000. Nothing holds "zz", so that search has to end with an empty
        // result.
        for (const auto& [keyword, digits] : std::vector<std::pair<QString, bool>>{{"q", false},
                                                                                   {"Qu", false},
                                                                                   {"z", false},
                                                                                   {"ø", false},
                                                                                   {"Ø", false},
                                                                                   {"99", true},
                                                                                   {"zz", false}}) {
            compare(keyword, digits);
            // "zz" is in no product, and LIKE does not match ø to the capital in Ørsted, so both
            // are left out here. For the others a match has to exist, or the comparison would
            // prove nothing.
            if (keyword != "zz" && keyword != "ø")
                QVERIFY(!scanned(digits ? Field::Barcode : Field::NameOrCode, keyword.toStdString()).empty());
        }
    }

    void aSearchNoLongerWantedIsNotRun()
    {
        // The last argument is asked whether the search is still wanted. An empty list alone could
        // also mean that nothing matched, so the dropped flag is checked as well.
        const ProductPage dropped =
            f->db().findProducts(Field::NameOrCode, "crè", 0, 100, [] { return false; }).result();
        QVERIFY(dropped.dropped);
        QVERIFY(dropped.products.empty());
        const ProductPage run =
            f->db().findProducts(Field::NameOrCode, "crè", 0, 100, [] { return true; }).result();
        QVERIFY(!run.dropped);
        QCOMPARE(idsOf(run.products), scanned(Field::NameOrCode, "crè"));
    }
};

QTEST_GUILESS_MAIN(TestProductSearch)
#include "test_product_search.moc"
