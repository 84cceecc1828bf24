#include "storage/database/customer_search.h"

#include "storage/database/my_database_reads.h"
#include "storage/database/sql_rows.h"
#include "storage/database/sqlite_connection.h"
#include "storage/database/transaction.h"
#include "storage/database/trigram_index.h"

namespace customerSearch {

namespace {

const trigram::Index& index()
{
    static const trigram::Index customers{"customer_search", "customers", {"name", "phone", "street"}, ""};
    return customers;
}

const char* const kScanPage = "SELECT * FROM customers WHERE (name LIKE ?1 ESCAPE '\\' OR phone LIKE ?1 ESCAPE "
                              "'\\' OR street LIKE ?1 ESCAPE '\\') AND id > ?2 ORDER BY id LIMIT ?3";
const char* const kIndexPage = "SELECT * FROM customers WHERE id IN (SELECT rowid FROM customer_search "
                               "WHERE customer_search MATCH ?1 AND rowid > ?2 ORDER BY rowid LIMIT ?3) "
                               "ORDER BY id";
const char* const kAllPage = "SELECT * FROM customers WHERE id > ?1 ORDER BY id LIMIT ?2";

} // namespace

void prepare(Connection& connection)
{
    if (trigram::exists(connection, index())) {
        trigram::setMergeWidth(connection, index());
        return;
    }
    Transaction transaction(connection);
    trigram::create(connection, index());
    transaction.commit();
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
    catchUp(connection);
    if (keyword.empty())
        return sql::query(connection, kAllPage, {afterId, limit});
    if (trigram::letterCount(keyword) >= 3)
        return sql::query(connection, kIndexPage, {trigram::quoted(keyword), afterId, limit});
    std::size_t termCount = 0;
    if (const auto query = trigram::termsQuery(connection, index(), keyword, termCount))
        return sql::query(connection, kIndexPage, {*query, afterId, limit});
    if (termCount == 0)
        return {};
    return sql::query(connection, kScanPage, {containsPattern(keyword), afterId, limit});
}

} // namespace customerSearch
