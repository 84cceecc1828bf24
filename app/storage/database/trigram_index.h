#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class Connection;

// A trigram index over some text columns of a table, for a search of folded text (search_fold.h)
// without a scan. The index keeps each field folded, and the search checks a keyword against those
// folded fields. Writing a row into the index at every statement costs about 0.1 ms a row (the index
// flushes each time), so triggers on the table only note which rows changed, and those are indexed
// together before the index is read. The end mark added to each field makes every one- or two-letter
// piece of a field the start of one of its trigrams, so short keywords can be looked up among the
// index's terms.
namespace trigram {

struct Index {
    // The index table; "<name>_pending" notes the changed rows, "<name>_terms" lists terms, and SQLite
    // keeps the folded fields in "<name>_content" (id, c0, c1, ... in the order of `columns`).
    std::string name;
    std::string table; // the indexed table, whose rows are keyed by `id`
    std::vector<std::string> columns;
    std::string options; // further options of the index table, after the tokenizer
};

// Makes the index, its terms and its triggers when the file has none, or one made with other options
// (made again: an index of an earlier version, which kept the fields unfolded), and notes every stored
// row as pending (indexed later); otherwise gives it its merge width when it lacks it.
void prepare(Connection& connection, const Index& index);
// Indexes the rows changed since the last time, at most `most` of them (all without a bound); the
// number taken.
std::int64_t catchUp(Connection& connection, const Index& index,
                     std::optional<std::int64_t> most = std::nullopt);
std::int64_t pendingCount(Connection& connection, const Index& index);
// Indexes every row changed since the last time once there are at least `atLeast` of them; inside
// the caller's transaction when one is open, else in one of its own.
void catchUpAll(Connection& connection, const Index& index, std::int64_t atLeast = 1);
// Rows written in bulk (a download's pages) are indexed this many at a time: a row costs far less
// than in a page of 20, and a step still takes only some 20 ms. Before the index is read, the rest is
// taken in.
inline constexpr std::int64_t kBulkRows = 2000;
// How many segments of one size the index gathers before it merges them. Each merge rewrites what it
// merges, so the default of 4 makes filling the index cost about twice as much; searches stay as fast.
inline constexpr int kMergeWidth = 16;

// The text as one phrase of the index's query language.
std::string quoted(const std::string& text);
// The query requiring every one of `trigrams`.
std::string allOf(const std::vector<std::string>& trigrams);
// Characters, not bytes: the index splits text into trigrams of characters.
std::size_t letterCount(const std::string& utf8);

// For a folded keyword of three characters or more: the query for its rarest trigrams. Every trigram
// of the keyword is a candidate, those across its words too: a text whose words are all common but
// never side by side in that order ("Honey Hon") has a trigram across them that few rows hold, and
// without positions the index can only narrow the rows by such trigrams; the rows left are checked.
std::string narrowQuery(Connection& connection, const Index& index, const std::string& folded);

// For a folded keyword of one or two characters: the index's terms beginning with it, as a
// query matching any of them. None when there is no such term (`termCount` 0) or too many to be
// worth it (a plain scan then fills a page at once).
std::optional<std::string> termsQuery(Connection& connection, const Index& index, const std::string& folded,
                                      std::size_t& termCount);

} // namespace trigram
