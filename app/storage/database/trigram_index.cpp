#include "storage/database/trigram_index.h"

#include <algorithm>

#include <sqlite3.h>

#include "storage/database/search_fold.h"
#include "storage/database/sql_rows.h"
#include "storage/database/sqlite_connection.h"
#include "storage/database/transaction.h"

namespace trigram {

namespace {

constexpr std::size_t kMostTermsLookedUp = 64;
// Each further trigram makes the index seek in one more list for every row of the rarest, which is
// cheaper than reading a row left to check (its page of folded text) only while the trigram is rare.
constexpr std::size_t kMostTrigramsMatched = 3;
// The rows whose trigrams are counted to tell the rare from the common, and how few of them a trigram
// must be found in to be matched beside the rarest.
constexpr std::int64_t kSampleRows = 1000;
constexpr std::int64_t kRareInSample = 50;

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
    // The fields are folded already: the index's own folding of case would only cost time.
    return "USING fts5(" + joined(index.columns, "@", ", ") + ", tokenize = 'trigram case_sensitive 1'" +
           index.options + ")";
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
    // A bounded catch-up takes the lowest ids first, the same ones in every statement.
    const std::string chosen = "(SELECT id FROM " + pending +
                               (most ? " ORDER BY id LIMIT " + std::to_string(*most) : std::string()) + ")";
    connection.exec("DELETE FROM " + index.name + " WHERE rowid IN " + chosen);
    {
        Statement read(connection.handle(), "SELECT id, " + joined(index.columns, "@", ", ") + " FROM " +
                                                index.table + " WHERE id IN " + chosen);
        Statement write(connection.handle(), "INSERT INTO " + index.name + " (rowid, " +
                                                 joined(index.columns, "@", ", ") + ") VALUES (?, " +
                                                 joined(index.columns, "?", ", ") + ")");
        while (read.step()) {
            sqlite3_bind_int64(write.handle(), 1, sqlite3_column_int64(read.handle(), 0));
            for (int column = 1; column <= static_cast<int>(index.columns.size()); ++column) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(read.handle(), column));
                // A missing field stays missing, as it is in the table.
                if (text)
                    sqlite3_bind_text(write.handle(), column + 1,
                                      (searchFold::folded(text) + "\x01\x01").c_str(), -1, SQLITE_TRANSIENT);
            }
            write.run();
            write.reset();
        }
    }
    connection.exec("DELETE FROM " + pending + " WHERE id IN " + chosen);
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

namespace {

// Every trigram of the keyword, each once, in the order they come.
std::vector<std::string> trigramsOf(const std::string& keyword)
{
    std::vector<std::size_t> starts;
    for (std::size_t at = 0; at < keyword.size(); ++at) {
        if ((static_cast<unsigned char>(keyword[at]) & 0xC0) != 0x80)
            starts.push_back(at);
    }
    starts.push_back(keyword.size());
    std::vector<std::string> trigrams;
    for (std::size_t first = 0; first + 3 < starts.size(); ++first) {
        std::string trigram = keyword.substr(starts[first], starts[first + 3] - starts[first]);
        if (std::find(trigrams.begin(), trigrams.end(), trigram) == trigrams.end())
            trigrams.push_back(std::move(trigram));
    }
    return trigrams;
}

} // namespace

std::string narrowQuery(Connection& connection, const Index& index, const std::string& folded)
{
    std::vector<std::string> trigrams = trigramsOf(folded);
    if (trigrams.size() < 2)
        return allOf(trigrams);
    const auto sampleEnd = sql::query(connection, "SELECT id FROM " + index.table + " ORDER BY id LIMIT 1 OFFSET ?1",
                                      {kSampleRows - 1});
    if (sampleEnd.empty()) {
        trigrams.resize(std::min(trigrams.size(), kMostTrigramsMatched));
        return allOf(trigrams);
    }
    // How often each is found among the first rows: the rarest narrow the rows most. Common ones (a
    // shop's barcodes often all begin with the same digits) narrow them little and have long lists to
    // seek in: they are left out, the rarest always kept.
    Statement count(connection.handle(), "SELECT count(*) FROM " + index.name + " WHERE " + index.name +
                                             " MATCH ?1 AND rowid <= ?2");
    std::vector<std::pair<std::int64_t, std::string>> counted;
    for (std::string& each : trigrams) {
        const std::string phrase = trigram::quoted(each);
        sqlite3_bind_text(count.handle(), 1, phrase.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int64(count.handle(), 2, sampleEnd.front().value("id", std::int64_t{0}));
        const std::int64_t found = count.step() ? sqlite3_column_int64(count.handle(), 0) : 0;
        count.reset();
        counted.emplace_back(found, std::move(each));
    }
    std::stable_sort(counted.begin(), counted.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> kept{counted.front().second};
    for (std::size_t i = 1; i < counted.size() && kept.size() < kMostTrigramsMatched; ++i) {
        if (counted[i].first <= kRareInSample)
            kept.push_back(counted[i].second);
    }
    return allOf(kept);
}

std::optional<std::string> termsQuery(Connection& connection, const Index& index, const std::string& folded,
                                      std::size_t& termCount)
{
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
