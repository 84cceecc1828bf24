#include "storage/database/trigram_index.h"

#include <algorithm>

#include <QString>

#include <sqlite3.h>

#include "storage/database/sql_rows.h"
#include "storage/database/sqlite_connection.h"
#include "storage/database/transaction.h"

namespace trigram {

namespace {

constexpr std::size_t kMostTermsLookedUp = 64;

std::string joined(const std::vector<std::string>& parts, const std::string& each, const std::string& between)
{
    std::string text;
    for (const std::string& part : parts) {
        if (!text.empty())
            text += between;
        std::string piece = each;
        for (std::size_t at = piece.find('@'); at != std::string::npos;
             at = piece.find('@', at + part.size()))
            piece.replace(at, 1, part);
        text += piece;
    }
    return text;
}

std::string trigger(const Index& index, const char* when, const char* ids)
{
    return "CREATE TRIGGER IF NOT EXISTS " + index.name + "_after_" + when + " AFTER " + when + " ON " +
           index.table + " BEGIN\n  INSERT OR IGNORE INTO " + index.name + "_pending VALUES " + ids +
           ";\nEND;\n";
}

std::string definition(const Index& index)
{
    return "USING fts5(" + joined(index.columns, "@", ", ") + ", tokenize = 'trigram'" + index.options + ")";
}

// Gives an index made before kMergeWidth its merge width; nothing when it has it.
void setMergeWidth(Connection& connection, const Index& index)
{
    const auto rows = sql::query(connection, "SELECT v FROM " + index.name + "_config WHERE k = 'automerge'");
    if (!rows.empty() && rows.front().value("v", std::int64_t{0}) == kMergeWidth)
        return;
    connection.exec("INSERT INTO " + index.name + " (" + index.name + ", rank) VALUES ('automerge', " +
                    std::to_string(kMergeWidth) + ")");
}

// Whether the index is stored as `index` describes it; one made with other options is not.
bool isCurrent(Connection& connection, const Index& index)
{
    // SQLite keeps the statement as written, less its IF NOT EXISTS.
    const auto rows = sql::query(connection, "SELECT sql FROM sqlite_master WHERE name = ?1", {index.name});
    return !rows.empty() &&
           rows.front().value("sql", std::string()) == "CREATE VIRTUAL TABLE " + index.name + " " + definition(index);
}

// The index, its terms, its notes of changed rows and its triggers; the indexed table stays.
void drop(Connection& connection, const Index& index)
{
    std::string statements;
    for (const char* when : {"insert", "update", "delete"})
        statements += "DROP TRIGGER IF EXISTS " + index.name + "_after_" + when + ";\n";
    for (const char* suffix : {"_terms", "_pending", ""})
        statements += "DROP TABLE IF EXISTS " + index.name + suffix + ";\n";
    connection.exec(statements);
}

// The index table, its terms, its triggers, and every stored row noted as pending (indexed later).
void create(Connection& connection, const Index& index)
{
    const std::string pending = index.name + "_pending";
    connection.exec("CREATE VIRTUAL TABLE IF NOT EXISTS " + index.name + " " + definition(index) + ";\n" +
                    "CREATE VIRTUAL TABLE IF NOT EXISTS " + index.name + "_terms USING fts5vocab(" +
                    index.name + ", 'row');\n" + "CREATE TABLE IF NOT EXISTS " + pending +
                    " (id INTEGER PRIMARY KEY);\n" + trigger(index, "insert", "(new.id)") +
                    trigger(index, "update", "(old.id), (new.id)") + trigger(index, "delete", "(old.id)") +
                    "INSERT OR IGNORE INTO " + pending + " SELECT id FROM " + index.table + ";\n");
    setMergeWidth(connection, index);
}

} // namespace

void prepare(Connection& connection, const Index& index)
{
    if (isCurrent(connection, index)) {
        setMergeWidth(connection, index);
        return;
    }
    Transaction transaction(connection);
    drop(connection, index);
    create(connection, index);
    transaction.commit();
}

std::int64_t catchUp(Connection& connection, const Index& index, std::optional<std::int64_t> most)
{
    const std::string pending = index.name + "_pending";
    // A bounded catch-up takes the lowest ids first, the same ones in all three statements.
    const std::string chosen = "(SELECT id FROM " + pending +
                               (most ? " ORDER BY id LIMIT " + std::to_string(*most) : std::string()) + ")";
    connection.exec("DELETE FROM " + index.name + " WHERE rowid IN " + chosen + ";\n" + "INSERT INTO " +
                    index.name + " (rowid, " + joined(index.columns, "@", ", ") + ")\n  SELECT id, " +
                    joined(index.columns, "@ || char(1, 1)", ", ") + " FROM " + index.table +
                    "\n  WHERE id IN " + chosen + ";\n" + "DELETE FROM " + pending + " WHERE id IN " +
                    chosen + ";\n");
    return connection.changes();
}

std::int64_t pendingCount(Connection& connection, const Index& index)
{
    const auto rows = sql::query(connection, "SELECT count(*) AS n FROM " + index.name + "_pending");
    return rows.empty() ? 0 : rows.front().value("n", std::int64_t{0});
}

void catchUpAll(Connection& connection, const Index& index, std::int64_t atLeast)
{
    if (atLeast <= 1 ? sql::query(connection, "SELECT 1 FROM " + index.name + "_pending LIMIT 1").empty()
                     : pendingCount(connection, index) < atLeast)
        return;
    if (!sqlite3_get_autocommit(connection.handle())) {
        catchUp(connection, index);
        return;
    }
    Transaction transaction(connection);
    catchUp(connection, index);
    transaction.commit();
}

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

std::vector<std::string> coveringTrigrams(const std::string& keyword)
{
    // Where each character starts, and where the text ends.
    std::vector<std::size_t> starts;
    for (std::size_t at = 0; at < keyword.size(); ++at) {
        if ((static_cast<unsigned char>(keyword[at]) & 0xC0) != 0x80)
            starts.push_back(at);
    }
    const std::size_t letters = starts.size();
    starts.push_back(keyword.size());
    // Trigrams side by side, and one more ending with the last character when they fall short of it.
    std::vector<std::size_t> firsts;
    for (std::size_t first = 0; first + 3 <= letters; first += 3)
        firsts.push_back(first);
    if (letters >= 3 && letters % 3 != 0)
        firsts.push_back(letters - 3);
    std::vector<std::string> trigrams;
    for (const std::size_t first : firsts) {
        std::string trigram = keyword.substr(starts[first], starts[first + 3] - starts[first]);
        if (std::find(trigrams.begin(), trigrams.end(), trigram) == trigrams.end())
            trigrams.push_back(std::move(trigram));
    }
    return trigrams;
}

std::string allOf(const std::vector<std::string>& trigrams)
{
    std::string query;
    for (const std::string& trigram : trigrams) {
        if (!query.empty())
            query += " AND ";
        query += quoted(trigram);
    }
    return query;
}

std::size_t letterCount(const std::string& utf8)
{
    std::size_t count = 0;
    for (const char c : utf8)
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

std::optional<std::string> termsQuery(Connection& connection, const Index& index, const std::string& keyword,
                                      std::size_t& termCount)
{
    const std::string folded = QString::fromStdString(keyword).toLower().toStdString();
    const std::vector<json::Json> terms =
        sql::query(connection, "SELECT term FROM " + index.name + "_terms WHERE term >= ?1 AND term < ?2",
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

} // namespace trigram
