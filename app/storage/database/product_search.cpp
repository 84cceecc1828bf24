#include "storage/database/product_search.h"

#include <algorithm>

#include "storage/database/product_rows.h"
#include "storage/database/search_fold.h"
#include "storage/database/sql_rows.h"
#include "storage/database/sqlite_connection.h"
#include "storage/database/transaction.h"
#include "storage/database/trigram_index.h"

namespace productSearch {

namespace {

// Neither positions nor columns are kept: the check of the folded fields removes the few rows whose
// trigrams are all there but not in a row, and the index is a good deal smaller and about three times
// quicker to fill without them (a page of the download: under 2 ms). Barcodes have an index of their
// own, as no column can be told apart without columns kept: a barcode's digits would otherwise find
// every reference holding them, and a name's digits every barcode.
const trigram::Index& names()
{
    static const trigram::Index products{
        "product_search", "products", {"display_name", "default_code"}, ", detail = 'none'"};
    return products;
}

const trigram::Index& barcodes()
{
    static const trigram::Index products{"product_barcode_search", "products", {"barcode"}, ", detail = 'none'"};
    return products;
}

const trigram::Index& indexOf(Field field)
{
    return field == Field::Barcode ? barcodes() : names();
}

// The folded keyword is ?1, checked against the index's own table of the folded fields, `t`, read as
// a plain table: through the index a row costs several times more.
std::string holds(Field field)
{
    if (field == Field::Barcode)
        return "instr(t.c0, ?1) > 0";
    return "(instr(t.c0, ?1) > 0 OR instr(t.c1, ?1) > 0)";
}

std::vector<Product> scanPage(Connection& connection, Field field, const std::string& folded,
                              std::int64_t afterId, int limit)
{
    return sql::queryProducts(connection,
                              "SELECT p.* FROM " + indexOf(field).name +
                                  "_content AS t CROSS JOIN products AS p ON p.id = t.id WHERE " + holds(field) +
                                  " AND t.id > ?2 ORDER BY t.id LIMIT ?3",
                              {folded, afterId, limit});
}

// About the steps of scanning 14 000 products, a few milliseconds.
constexpr int kShortScanBudget = 100000;

std::vector<Product> indexPage(Connection& connection, Field field, const std::string& folded,
                               const std::string& query, std::int64_t afterId, int limit)
{
    const std::string& name = indexOf(field).name;
    const std::string sql = "SELECT p.* FROM " + name + " AS s CROSS JOIN " + name +
                            "_content AS t ON t.id = s.rowid CROSS JOIN products AS p ON p.id = s.rowid WHERE " +
                            name + " MATCH ?2 AND s.rowid > ?3 AND " + holds(field) + " ORDER BY s.rowid LIMIT ?4";
    return sql::queryProducts(connection, sql, {folded, query, afterId, limit});
}

} // namespace

void prepare(Connection& connection)
{
    connection.exec("CREATE INDEX IF NOT EXISTS products_barcode ON products (barcode)");
    trigram::prepare(connection, names());
    trigram::prepare(connection, barcodes());
}

void catchUp(Connection& connection)
{
    trigram::catchUpAll(connection, names());
    trigram::catchUpAll(connection, barcodes());
}

void indexWritten(Connection& connection)
{
    trigram::catchUpAll(connection, names(), trigram::kBulkRows);
    trigram::catchUpAll(connection, barcodes(), trigram::kBulkRows);
}

IndexStep indexSome(Connection& connection, std::int64_t most)
{
    // Both indexes take the same lowest ids: a step counts the rows, not the indexes.
    Transaction transaction(connection);
    IndexStep step;
    step.indexed = trigram::catchUp(connection, names(), most);
    step.indexed = std::max(step.indexed, trigram::catchUp(connection, barcodes(), most));
    transaction.commit();
    step.waiting =
        std::max(trigram::pendingCount(connection, names()), trigram::pendingCount(connection, barcodes()));
    return step;
}

std::vector<Product> page(Connection& connection, Field field, const std::string& keyword,
                          std::int64_t afterId, int limit)
{
    catchUp(connection);
    const std::string folded = searchFold::folded(keyword);
    // Nothing but marks: no letter is left to look for.
    if (folded.empty())
        return {};
    if (trigram::letterCount(folded) >= 3)
        return indexPage(connection, field, folded, trigram::narrowQuery(connection, indexOf(field), folded),
                         afterId, limit);
    // One or two characters mostly match a great many products, and a plain scan fills a page at
    // once, while listing the index's terms for them means reading every row of those terms. A
    // rare one would scan the whole catalogue: past a few milliseconds the terms are looked up.
    try {
        const StepBudget budget(connection, kShortScanBudget);
        return scanPage(connection, field, folded, afterId, limit);
    } catch (const SqliteFailure& failure) {
        if (!StepBudget::overrun(failure))
            throw;
    }
    std::size_t termCount = 0;
    if (const auto query = trigram::termsQuery(connection, indexOf(field), folded, termCount))
        return indexPage(connection, field, folded, *query, afterId, limit);
    if (termCount == 0)
        return {};
    return scanPage(connection, field, folded, afterId, limit);
}

} // namespace productSearch
