#pragma once

#include <string>
#include <string_view>
#include <vector>

class Connection;

namespace schema {

// 2: each order keeps the exact body of its first upload, and the server's last refusal, beside it.
inline constexpr int kVersion = 2;
inline constexpr const char* kFileName = "velt_pos_database.db";

struct Table {
    std::string name;
    // Exactly as the table was first created; sqlite_master keeps this text.
    std::string columnList;
    // The column names, in order, taken from the column list.
    std::vector<std::string> columns;

    std::string createStatement() const { return "CREATE TABLE " + name + columnList; }
};

// The ten tables, in creation order.
const std::vector<Table>& tables();
// One of the ten; an unknown name is a programming error and throws std::out_of_range.
const Table& table(std::string_view name);

// Beside the ten tables: per order row, the body of its first upload (sent again byte for byte) and
// the reason the server last gave for refusing it. Orders stored before this table have no row here.
inline constexpr const char* kOrderUploads =
    "CREATE TABLE order_uploads (order_id INTEGER PRIMARY KEY, body TEXT, refusal TEXT)";

// An order row's cash session, as the session index holds it: none for a content that is not JSON, so
// that such a row can still be written. A query uses this very text to go through the index.
inline constexpr const char* kOrderSession =
    "CASE WHEN json_valid(content) THEN json_extract(content, '$.session_id') END";

// Pragmas for this connection, then the tables when the file is new (user_version 0), or the steps
// from the file's version to this one; each in one transaction so a crash cannot leave half a schema
// behind.
void prepare(Connection& connection);

} // namespace schema
