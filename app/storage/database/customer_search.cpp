#include "storage/database/customer_search.h"

#include <QString>

#include <optional>

#include "storage/database/my_database_reads.h"
#include "storage/database/sql_rows.h"
#include "storage/database/sqlite_connection.h"
#include "storage/database/transaction.h"

namespace customerSearch {

namespace {

// A short keyword is looked up among the index's trigrams first; with more trigrams than this, it
// matches so many customers that a plain scan fills a page at once.
constexpr std::size_t kMostTermsLookedUp = 64;

// Indexing a row at a time in a trigger costs about 0.1 ms a row (the index flushes at every
// statement), a tenth of a second per thousand customers downloaded; so the triggers only note which
// customers changed, and those are indexed together before the next search reads the index.
// The end mark makes every one- or two-letter piece of a field the start of one of its trigrams.
const char* const kCreate = R"sql(
CREATE VIRTUAL TABLE IF NOT EXISTS customer_search USING fts5(name, phone, street, tokenize = 'trigram');
CREATE VIRTUAL TABLE IF NOT EXISTS customer_search_terms USING fts5vocab(customer_search, 'row');
CREATE TABLE IF NOT EXISTS customer_search_pending (id INTEGER PRIMARY KEY);
CREATE TRIGGER IF NOT EXISTS customer_search_after_insert AFTER INSERT ON customers BEGIN
  INSERT OR IGNORE INTO customer_search_pending VALUES (new.id);
END;
CREATE TRIGGER IF NOT EXISTS customer_search_after_update AFTER UPDATE ON customers BEGIN
  INSERT OR IGNORE INTO customer_search_pending VALUES (old.id), (new.id);
END;
CREATE TRIGGER IF NOT EXISTS customer_search_after_delete AFTER DELETE ON customers BEGIN
  INSERT OR IGNORE INTO customer_search_pending VALUES (old.id);
END;
INSERT OR IGNORE INTO customer_search_pending SELECT id FROM customers;
)sql";

const char* const kCatchUp = R"sql(
DELETE FROM customer_search WHERE rowid IN (SELECT id FROM customer_search_pending);
INSERT INTO customer_search (rowid, name, phone, street)
  SELECT id, name || char(1, 1), phone || char(1, 1), street || char(1, 1) FROM customers
  WHERE id IN (SELECT id FROM customer_search_pending);
DELETE FROM customer_search_pending;
)sql";

const char* const kScanPage = "SELECT * FROM customers WHERE (name LIKE ?1 ESCAPE '\\' OR phone LIKE ?1 ESCAPE "
                              "'\\' OR street LIKE ?1 ESCAPE '\\') AND id > ?2 ORDER BY id LIMIT ?3";
const char* const kIndexPage = "SELECT * FROM customers WHERE id IN (SELECT rowid FROM customer_search "
                               "WHERE customer_search MATCH ?1 AND rowid > ?2 ORDER BY rowid LIMIT ?3) "
                               "ORDER BY id";
const char* const kAllPage = "SELECT * FROM customers WHERE id > ?1 ORDER BY id LIMIT ?2";

std::string quoted(const std::string& text)
{
    std::string phrase = "\"";
    for (const char c : text) {
        phrase += c;
        if (c == '"')
            phrase += '"';
    }
    return phrase + "\"";
}

std::size_t letterCount(const std::string& utf8)
{
    std::size_t count = 0;
    for (const char c : utf8)
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

// The trigrams beginning with the (case-folded) keyword, as an index query matching any of them;
// empty when there are too many to be worth it.
std::optional<std::string> termsQuery(Connection& connection, const std::string& keyword,
                                      std::size_t& termCount)
{
    const std::string folded = QString::fromStdString(keyword).toLower().toStdString();
    const std::vector<json::Json> terms =
        sql::query(connection, "SELECT term FROM customer_search_terms WHERE term >= ?1 AND term < ?2",
                   {folded, folded + "\xF4\x8F\xBF\xBF"});
    termCount = terms.size();
    if (terms.empty() || terms.size() > kMostTermsLookedUp)
        return std::nullopt;
    std::string query;
    for (const json::Json& term : terms) {
        if (!query.empty())
            query += " OR ";
        query += quoted(term.value("term", std::string()));
    }
    return query;
}

} // namespace

void prepare(Connection& connection)
{
    if (!sql::query(connection, "SELECT 1 FROM sqlite_master WHERE name = 'customer_search'").empty())
        return;
    Transaction transaction(connection);
    connection.exec(kCreate);
    transaction.commit();
}

void catchUp(Connection& connection)
{
    if (sql::query(connection, "SELECT 1 FROM customer_search_pending LIMIT 1").empty())
        return;
    Transaction transaction(connection);
    connection.exec(kCatchUp);
    transaction.commit();
}

std::vector<json::Json> page(Connection& connection, const std::string& keyword, std::int64_t afterId,
                             int limit)
{
    catchUp(connection);
    if (keyword.empty())
        return sql::query(connection, kAllPage, {afterId, limit});
    if (letterCount(keyword) >= 3)
        return sql::query(connection, kIndexPage, {quoted(keyword), afterId, limit});
    std::size_t termCount = 0;
    if (const auto query = termsQuery(connection, keyword, termCount))
        return sql::query(connection, kIndexPage, {*query, afterId, limit});
    if (termCount == 0)
        return {};
    return sql::query(connection, kScanPage, {containsPattern(keyword), afterId, limit});
}

} // namespace customerSearch
