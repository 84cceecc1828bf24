#include "storage/database/customer_search.h"

#include "storage/database/my_database_reads.h"
#include "storage/database/search_fold.h"
#include "storage/database/sql_rows.h"
#include "storage/database/sqlite_connection.h"
#include "storage/database/trigram_index.h"

namespace customerSearch {

namespace {

// Without positions, as the product index: the check of the folded fields removes the rows whose
// trigrams are all there but not in a row, and the index fills about three times quicker.
const trigram::Index& index()
{
    static const trigram::Index customers{
        "customer_search", "customers", {"name", "phone", "street"}, ", detail = 'none'"};
    return customers;
}

// With the index behind (a full disk), the rows themselves, unfolded; the pattern comes from
// containsPattern, which escapes with a backslash.
const char* const kScanPage = "SELECT * FROM customers WHERE (name LIKE ?1 ESCAPE '\\' OR phone LIKE ?1 ESCAPE "
                              "'\\' OR street LIKE ?1 ESCAPE '\\') AND id > ?2 ORDER BY id LIMIT ?3";
// The folded keyword is ?1, checked against the index's own table of the folded fields (c0, c1, c2:
// name, phone, street), read as a plain table: through the index a row costs several times more.
const std::string kHolds = "(instr(t.c0, ?1) > 0 OR instr(t.c1, ?1) > 0 OR instr(t.c2, ?1) > 0)";
const std::string kIndexPage =
    "SELECT c.* FROM customer_search AS s CROSS JOIN customer_search_content AS t ON t.id = s.rowid CROSS JOIN "
    "customers AS c ON c.id = s.rowid WHERE customer_search MATCH ?2 AND s.rowid > ?3 AND " +
    kHolds + " ORDER BY s.rowid LIMIT ?4";
const std::string kFoldedScanPage = "SELECT c.* FROM customer_search_content AS t CROSS JOIN customers AS c ON c.id = "
                                    "t.id WHERE " +
                                    kHolds + " AND t.id > ?2 ORDER BY t.id LIMIT ?3";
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
    if (!indexCurrent)
        return sql::query(connection, kScanPage, {containsPattern(keyword), afterId, limit});
    const std::string folded = searchFold::folded(keyword);
    // Nothing but marks: no letter is left to look for.
    if (folded.empty())
        return {};
    if (trigram::letterCount(folded) >= 3)
        return sql::query(connection, kIndexPage,
                          {folded, trigram::narrowQuery(connection, index(), folded), afterId, limit});
    std::size_t termCount = 0;
    if (const auto query = trigram::termsQuery(connection, index(), folded, termCount))
        return sql::query(connection, kIndexPage, {folded, *query, afterId, limit});
    if (termCount == 0)
        return {};
    return sql::query(connection, kFoldedScanPage, {folded, afterId, limit});
}

} // namespace customerSearch
