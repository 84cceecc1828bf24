#include "storage/database/customer_search.h"

#include "storage/database/my_database_reads.h"
#include "storage/database/sql_rows.h"
#include "storage/database/sqlite_connection.h"
#include "storage/database/trigram_index.h"

namespace customerSearch {

namespace {

// Without positions, as the product index: the LIKE test removes the rows whose trigrams are all there
// but not in a row, and the index fills about three times quicker.
const trigram::Index& index()
{
    static const trigram::Index customers{
        "customer_search", "customers", {"name", "phone", "street"}, ", detail = 'none'"};
    return customers;
}

// The patterns come from containsPattern, which escapes with a backslash.
const char* const kScanPage = "SELECT * FROM customers WHERE (name LIKE ?1 ESCAPE '\\' OR phone LIKE ?1 ESCAPE "
                              "'\\' OR street LIKE ?1 ESCAPE '\\') AND id > ?2 ORDER BY id LIMIT ?3";
const char* const kIndexPage =
    "SELECT c.* FROM customer_search JOIN customers AS c ON c.id = customer_search.rowid "
    "WHERE customer_search MATCH ?2 AND customer_search.rowid > ?3 AND (c.name LIKE ?1 ESCAPE '\\' OR "
    "c.phone LIKE ?1 ESCAPE '\\' OR c.street LIKE ?1 ESCAPE '\\') ORDER BY customer_search.rowid LIMIT ?4";
const char* const kAllPage = "SELECT * FROM customers WHERE id > ?1 ORDER BY id LIMIT ?2";

} // namespace

void prepare(Connection& connection)
{
    // An index made with positions is made again without them.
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

std::vector<json::Json> page(Connection& connection, const std::string& keyword, std::int64_t afterId,
                             int limit)
{
    // Reading must not need free space: with a full disk the index stays behind and the rows are
    // scanned instead.
    bool indexCurrent = true;
    try {
        catchUp(connection);
    } catch (const SqliteFailure& failure) {
        qCWarning(lcDatabase).noquote() << "the customer index cannot take new rows now:" << failure.what();
        indexCurrent = false;
    }
    if (keyword.empty())
        return sql::query(connection, kAllPage, {afterId, limit});
    const std::string pattern = containsPattern(keyword);
    if (!indexCurrent)
        return sql::query(connection, kScanPage, {pattern, afterId, limit});
    if (trigram::letterCount(keyword) >= 3) {
        const std::string query = trigram::allOf(trigram::coveringTrigrams(keyword));
        return sql::query(connection, kIndexPage, {pattern, query, afterId, limit});
    }
    std::size_t termCount = 0;
    if (const auto query = trigram::termsQuery(connection, index(), keyword, termCount))
        return sql::query(connection, kIndexPage, {pattern, *query, afterId, limit});
    if (termCount == 0)
        return {};
    return sql::query(connection, kScanPage, {pattern, afterId, limit});
}

} // namespace customerSearch
