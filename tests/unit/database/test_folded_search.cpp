/*
 * Stores thirteen products and thirteen customers in one database and checks that a keyword finds
 * the right ids whatever its case, accents or letter forms. The folding test calls
 * searchFold::folded directly, without the database, so it tells a wrong fold from a wrong search.
 * The search tests go through findProducts and getCustomerPage and compare the ids in the order
 * returned. The rows are written once, before the first test, and only read after that, so the
 * tests do not depend on one another.
 */
#include <QtTest>

#include "database_fixture.h"
#include "storage/database/search_fold.h"

namespace {

using Ids = std::vector<std::int64_t>;
using productSearch::Field;

// The same texts as product names and as customer names, with the same ids.
struct Named {
    std::int64_t id;
    const char* name;
};
const std::vector<Named> kNames = {
    {1, "Кофе молотый"},      {2, "ΕΛΛΗΝΙΚΌΣ ΚΑΦΈΣ"}, {3, "İzmir figs"},   {4, "Hauptstraße 12"},
    {5, "Crème brûlée"},      {6, "東京 お茶"},       {7, "抹茶ラテ"},     {8, "Pen 10-4, #A/B"},
    {9, "Κρητικής μέλι"},     {10, "plain coffee"},  {11, "ﬁne Ｔｅａ"},   {12, "ıspanak"}};

// Keeps the order of the result, so a comparison of ids checks the order of the rows too. A row
// without an id becomes 0, which no expected list holds, and so fails the comparison.
Ids idsOf(const std::vector<Product>& products)
{
    Ids ids;
    for (const auto& p : products)
        ids.push_back(p.id.value_or(0));
    return ids;
}

Ids idsOf(const std::vector<Customer>& customers)
{
    Ids ids;
    for (const auto& c : customers)
        ids.push_back(c.id.value_or(0));
    return ids;
}

} // namespace

// Search that ignores case and accents in every script, for products and customers, on a real file.
class TestFoldedSearch : public QObject {
    Q_OBJECT

    std::unique_ptr<DatabaseFixture> f;

private slots:
    void initTestCase()
    {
        f = std::make_unique<DatabaseFixture>();
        std::vector<Product> products;
        std::vector<Customer> customers;
        for (const Named& each : kNames) {
            products.push_back(Product::fromJson({{"id", each.id}, {"display_name", each.name}}));
            customers.push_back(Customer::fromJson({{"id", each.id}, {"name", each.name}}));
        }
        // Barcodes, references, phones and streets are folded as names are.
        products.push_back(Product::fromJson(
            {{"id", 20}, {"display_name", "Großer Milk"}, {"default_code", "ÉCO-7"}, {"barcode", "4006381333931"}}));
        // The name Ann holds neither an e nor a sharp s, so customer 20 is found for those only by
        // the street, where product 20 is found by its name. That lets one expected list serve
        // both searches.
        customers.push_back(Customer::fromJson(
            {{"id", 20}, {"name", "Ann"}, {"phone", "+49 (30) 555-01"}, {"street", "Großer Ring 5"}}));
        // Both writes are waited for, as the tests query the store straight away.
        f->db().insertProducts(products).waitForFinished();
        f->db().insertCustomers(customers).waitForFinished();
    }
    void cleanupTestCase() { f.reset(); }

    void folding_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // Both small sigmas become the same letter, so a word matches whether or not the sigma
        // ends it. Accents go from Latin and Greek letters, but the voiced kana and the Korean
        // syllables come out unchanged, and so do æ and ø.
        const std::vector<std::pair<const char*, const char*>> cases = {
            {"КОФЕ Кофе", "кофе кофе"},
            {"ΕΛΛΗΝΙΚΌΣ ελληνικός", "ελληνικοσ ελληνικοσ"},
            {"İz İZMİR", "iz izmir"},
            {"ı", "ı"}, // the dotless i is a letter of its own
            {"Straße STRASSE ẞ", "strasse strasse ss"},
            {"Crème Brûlée naïve Ærø", "creme brulee naive ærø"},
            {"東京 お茶 抹茶ラテ が", "東京 お茶 抹茶ラテ が"},
            {"한국어", "한국어"},
            {"0123456789 -+#/.,;:!?()%_'\"", "0123456789 -+#/.,;:!?()%_'\""},
            {"ﬁne Ｔｅａ", "fine tea"},
        };
        for (const auto& [text, expected] : cases)
            QTest::newRow(text) << QString::fromUtf8(text) << QString::fromUtf8(expected);
    }
    void folding()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(QString::fromStdString(searchFold::folded(text.toStdString())), expected);
    }

    void productsAndCustomers_data()
    {
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<Ids>("expected");
        // The keyword is folded as the texts are: è becomes e and so finds every row with an e in
        // it, such as 8 for Pen. ISPANAK folds to a dotted i and misses 12. The long dash is not
        // the hyphen of 10-4, and a lone accent finds nothing rather than everything.
        const std::vector<std::pair<const char*, Ids>> cases = {
            // Cyrillic
            {"кофе", {1}},
            {"КОФЕ", {1}},
            {"МОЛ", {1}},
            // Greek, final sigma and accents, one and two letters
            {"ελληνικός", {2}},
            {"Ελληνικος", {2}},
            {"καφες", {2}},
            {"ής", {9}},
            {"ΗΣ", {9}},
            {"έ", {2, 9}},
            // Turkish dotted capital I; the dotless i stays apart
            {"İz", {3}},
            {"iz", {3}},
            {"İZMİR", {3}},
            {"ı", {12}},
            {"ISPANAK", {}},
            // German sharp s
            {"strasse", {4}},
            {"STRASSE", {4}},
            {"straße", {4}},
            {"ß", {4, 20}},
            // French accents
            {"creme", {5}},
            {"CRÈME BRÛLÉE", {5}},
            {"brulee", {5}},
            {"è", {4, 5, 8, 10, 11, 20}},
            // CJK as it is
            {"お茶", {6}},
            {"茶", {6, 7}},
            {"抹茶ラテ", {7}},
            {"おちゃ", {}},
            // Digits and punctuation as they are
            {"10-4", {8}},
            {"#a/b", {8}},
            {"4,", {8}},
            {"10–4", {}},
            // Compatibility forms
            {"fine tea", {11}},
            {"ＦＩＮＥ", {11}},
            // Nothing but a mark
            {"\u0301", {}},
        };
        for (const auto& [keyword, expected] : cases)
            QTest::newRow(keyword) << QString::fromUtf8(keyword) << expected;
    }
    void productsAndCustomers()
    {
        QFETCH(QString, keyword);
        QFETCH(Ids, expected);
        const std::string k = keyword.toStdString();
        // A page of 100 holds all thirteen rows, so one call gives the whole result.
        QCOMPARE(idsOf(f->db().findProducts(Field::NameOrCode, k, 0, 100).result().products), expected);
        QCOMPARE(idsOf(f->db().getCustomerPage(k, 0, 100).result()), expected);
    }

    void otherFields_data()
    {
        // The field column is used by the product rows only; customer rows carry 0 there. Product
        // 8 has both 10 and -4 in its name but no barcode, so the two empty results show that a
        // barcode search does not read names.
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<bool>("product");
        QTest::addColumn<int>("field");
        QTest::addColumn<Ids>("expected");
        QTest::newRow("reference, accent left out") << "eco-7" << true << int(Field::NameOrCode) << Ids{20};
        QTest::newRow("barcode digits") << "6381" << true << int(Field::Barcode) << Ids{20};
        QTest::newRow("barcode one digit") << "9" << true << int(Field::Barcode) << Ids{20};
        QTest::newRow("barcode not in names") << "10" << true << int(Field::Barcode) << Ids{};
        QTest::newRow("no barcode holds a dash") << "-4" << true << int(Field::Barcode) << Ids{};
        QTest::newRow("phone with punctuation") << "(30) 555-0" << false << 0 << Ids{20};
        QTest::newRow("street, sharp s typed out") << "grosser" << false << 0 << Ids{20};
    }
    void otherFields()
    {
        QFETCH(QString, keyword);
        QFETCH(bool, product);
        QFETCH(int, field);
        QFETCH(Ids, expected);
        const std::string k = keyword.toStdString();
        if (product)
            QCOMPARE(idsOf(f->db().findProducts(static_cast<Field>(field), k, 0, 100).result().products),
                     expected);
        else
            QCOMPARE(idsOf(f->db().getCustomerPage(k, 0, 100).result()), expected);
    }
};

QTEST_GUILESS_MAIN(TestFoldedSearch)
#include "test_folded_search.moc"
