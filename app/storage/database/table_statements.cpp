#include "storage/database/table_statements.h"

#include "storage/database/schema.h"
#include "storage/database/sql_rows.h"
#include "storage/database/sqlite_connection.h"

namespace sql {

namespace {

std::string joined(const std::vector<std::string>& parts, const std::string& separator)
{
    std::string text;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i)
            text += separator;
        text += parts[i];
    }
    return text;
}

std::string whereClause(const std::string& where)
{
    return where.empty() ? std::string() : " WHERE " + where;
}

} // namespace

std::int64_t replaceRow(Connection& connection, const schema::Table& table, const json::Json& row)
{
    const std::vector<std::string> marks(table.columns.size(), "?");
    const std::string text = "INSERT OR REPLACE INTO " + table.name + " (" + joined(table.columns, ", ") +
                             ") VALUES (" + joined(marks, ", ") + ")";
    execute(connection, text, valuesFor(row, table.columns));
    return connection.lastInsertRowId();
}

int updateRowById(Connection& connection, const schema::Table& table, const json::Json& row,
                  const json::Json& id, bool orReplace)
{
    std::vector<std::string> assignments;
    for (const auto& column : table.columns)
        assignments.push_back(column + " = ?");
    const std::string text = std::string(orReplace ? "UPDATE OR REPLACE " : "UPDATE ") + table.name +
                             " SET " + joined(assignments, ", ") + " WHERE id = ?";
    auto values = valuesFor(row, table.columns);
    values.push_back(id);
    return execute(connection, text, values);
}

std::vector<json::Json> selectRows(Connection& connection, const schema::Table& table,
                                   const std::string& where, const std::vector<json::Json>& values)
{
    return query(connection, "SELECT * FROM " + table.name + whereClause(where), values);
}

int deleteRows(Connection& connection, const schema::Table& table, const std::string& where,
               const std::vector<json::Json>& values)
{
    return execute(connection, "DELETE FROM " + table.name + whereClause(where), values);
}

} // namespace sql
