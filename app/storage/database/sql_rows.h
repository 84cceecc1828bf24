#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "models/common/json_fields.h"
#include "storage/database/sqlite_connection.h"

// Rows as JSON objects whose keys are the column names, which are also the records' JSON keys.
namespace sql {

// Binds one value to parameter `index` (1-based): null as NULL, booleans as 1/0, numbers as numbers,
// text as text, arrays and objects as their JSON text.
void bindValue(Statement& statement, int index, const json::Json& value);

// Fields as records hold them: an empty one binds NULL.
void bindValue(Statement& statement, int index, std::int64_t value);
void bindValue(Statement& statement, int index, const std::optional<std::int64_t>& value);
void bindValue(Statement& statement, int index, const std::optional<std::string>& value);

// Binds `values` in order to the parameters 1..n.
void bindAll(Statement& statement, const std::vector<json::Json>& values);

// Binds the values of `row` for `columns` to the parameters 1..n, without copying them; a missing
// key binds NULL.
void bindColumns(Statement& statement, const json::Json& row, const std::vector<std::string>& columns);

// The current row: INTEGER values as integers, REAL as doubles, TEXT and BLOB as text, NULL left out.
json::Json readRow(const Statement& statement);

// Runs a query with bound values and returns all its rows.
std::vector<json::Json> query(Connection& connection, const std::string& sql,
                              const std::vector<json::Json>& values = {});

// Runs a statement with bound values; returns the number of rows it changed.
int execute(Connection& connection, const std::string& sql, const std::vector<json::Json>& values = {});

// The values of `row` for `columns`, in that order; a missing key gives null.
std::vector<json::Json> valuesFor(const json::Json& row, const std::vector<std::string>& columns);

} // namespace sql
