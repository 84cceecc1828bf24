#pragma once

#include <string>
#include <string_view>
#include <vector>

class Connection;

namespace schema {

inline constexpr int kVersion = 1;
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

// Pragmas for this connection, then the tables when the file is new (user_version 0), in one
// transaction so a crash cannot leave half a schema behind.
void prepare(Connection& connection);

} // namespace schema
