#include "storage/database/product_search.h"

#include <algorithm>

#include "storage/database/my_database_reads.h"
#include "storage/database/product_rows.h"
#include "storage/database/sql_rows.h"
#include "storage/database/sqlite_connection.h"
#include "storage/database/transaction.h"
#include "storage/database/trigram_index.h"

namespace productSearch {

namespace {

// Neither positions nor columns are kept: the LIKE test removes the few rows whose trigrams are all
// there but not in a row or not in the searched columns, and the index is a good deal smaller and
// about three times quicker to fill without them (a page of the download: under 2 ms).
const trigram::Index& index()
{
    static const trigram::Index products{
        "product_search", "products", {"display_name", "default_code", "barcode"}, ", detail = 'none'"};
    return products;
}

// The patterns come from containsPattern, which escapes with a backslash.
std::string likeTest(Field field, const std::string& table)
{
    if (field == Field::Barcode)
        return table + "barcode LIKE ?1 ESCAPE '\\'";
    return "(" + table + "display_name LIKE ?1 ESCAPE '\\' OR " + table + "default_code LIKE ?1 ESCAPE '\\')";
}

std::vector<Product> scanPage(Connection& connection, Field field, const std::string& keyword,
                              std::int64_t afterId, int limit)
{
    return sql::queryProducts(connection,
                              "SELECT * FROM products WHERE " + likeTest(field, "") +
                                  " AND id > ?2 ORDER BY id LIMIT ?3",
                              {containsPattern(keyword), afterId, limit});
}

// About the steps of scanning 28 000 products (seven a product), a few milliseconds.
constexpr int kShortScanBudget = 200000;

std::vector<Product> indexPage(Connection& connection, Field field, const std::string& keyword,
                               const std::string& query, std::int64_t afterId, int limit)
{
    const std::string sql =
        "SELECT p.* FROM product_search JOIN products AS p ON p.id = product_search.rowid "
        "WHERE product_search MATCH ?2 AND product_search.rowid > ?3 AND " +
        likeTest(field, "p.") + " ORDER BY product_search.rowid LIMIT ?4";
    return sql::queryProducts(connection, sql, {containsPattern(keyword), query, afterId, limit});
}

// Trigrams found in most products (a shop's barcodes often all begin with the same digits) narrow the
// rows little, and walking their long lists was most of a search over a large catalogue: those in more
// than half of the first products are left out, the rarest always kept. The LIKE test decides anyway.
constexpr std::int64_t kSampleRows = 1000;

std::string narrowQuery(Connection& connection, const std::string& keyword)
{
    std::vector<std::string> trigrams = trigram::coveringTrigrams(keyword);
    if (trigrams.size() < 2)
        return trigram::allOf(trigrams);
    const auto sampleEnd = sql::query(connection, "SELECT id FROM products ORDER BY id LIMIT 1 OFFSET ?1",
                                      {kSampleRows - 1});
    if (sampleEnd.empty())
        return trigram::allOf(trigrams);
    std::vector<std::pair<std::int64_t, std::string>> counted;
    for (std::string& trigram : trigrams) {
        const auto rows = sql::query(connection,
                                     "SELECT count(*) AS n FROM product_search WHERE product_search MATCH ?1 "
                                     "AND rowid <= ?2",
                                     {trigram::quoted(trigram), sampleEnd.front().at("id")});
        counted.emplace_back(rows.front().value("n", std::int64_t(0)), std::move(trigram));
    }
    std::sort(counted.begin(), counted.end());
    std::vector<std::string> kept{counted.front().second};
    for (std::size_t i = 1; i < counted.size(); ++i) {
        if (counted[i].first * 2 <= kSampleRows)
            kept.push_back(counted[i].second);
    }
    return trigram::allOf(kept);
}

} // namespace

void prepare(Connection& connection)
{
    connection.exec("CREATE INDEX IF NOT EXISTS products_barcode ON products (barcode)");
    trigram::prepare(connection, index());
}

void catchUp(Connection& connection)
{
    trigram::catchUpAll(connection, index());
}

void indexWritten(Connection& connection)
{
    trigram::catchUpAll(connection, index(), trigram::kBulkRows);
}

IndexStep indexSome(Connection& connection, std::int64_t most)
{
    Transaction transaction(connection);
    IndexStep step;
    step.indexed = trigram::catchUp(connection, index(), most);
    transaction.commit();
    step.waiting = trigram::pendingCount(connection, index());
    return step;
}

std::vector<Product> page(Connection& connection, Field field, const std::string& keyword,
                          std::int64_t afterId, int limit)
{
    catchUp(connection);
    if (trigram::letterCount(keyword) >= 3)
        return indexPage(connection, field, keyword, narrowQuery(connection, keyword), afterId, limit);
    // One or two characters mostly match a great many products, and a plain scan fills a page at
    // once, while listing the index's terms for them means reading every row of those terms. A
    // rare one would scan the whole catalogue: past a few milliseconds the terms are looked up.
    try {
        const StepBudget budget(connection, kShortScanBudget);
        return scanPage(connection, field, keyword, afterId, limit);
    } catch (const SqliteFailure& failure) {
        if (!StepBudget::overrun(failure))
            throw;
    }
    std::size_t termCount = 0;
    if (const auto query = trigram::termsQuery(connection, index(), keyword, termCount))
        return indexPage(connection, field, keyword, *query, afterId, limit);
    if (termCount == 0)
        return {};
    return scanPage(connection, field, keyword, afterId, limit);
}

} // namespace productSearch
