/*
 * Builds SQL text from a table's name and column list and runs it with bound values. Placeholders
 * and values both follow the order of the column list, and that position is all that pairs them.
 * Replacing rows reuses a statement kept by the connection; updates, selects and deletes are
 * prepared anew on each call.
 */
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

std::string replaceText(const schema::Table& table)
{
    // One mark per column: for a table t with columns id and name the text is "INSERT OR REPLACE
    // INTO t (id, name) VALUES (?, ?)".
    const std::vector<std::string> marks(table.columns.size(), "?");
    return "INSERT OR REPLACE INTO " + table.name + " (" + joined(table.columns, ", ") + ") VALUES (" +
           joined(marks, ", ") + ")";
}

} // namespace

// Replacers for the same table and connection share one kept statement, so a bind callback must
// not replace a row of that table itself. The connection and the table are held by reference and
// must outlive the replacer.
RowReplacer::RowReplacer(Connection& connection, const schema::Table& table)
    : m_connection(connection)
    , m_table(table)
    , m_statement(connection.kept(replaceText(table)))
{
}

std::int64_t RowReplacer::operator()(const json::Json& row)
{
    return bound([this, &row](Statement& statement) { bindColumns(statement, row, m_table.columns); });
}

std::int64_t RowReplacer::lastRowId() const
{
    return m_connection.lastInsertRowId();
}

std::int64_t replaceRow(Connection& connection, const schema::Table& table, const json::Json& row)
{
    // The temporary replacer is cheap: after the first call its statement comes from the
    // connection's cache.
    return RowReplacer(connection, table)(row);
}

int updateRowById(Connection& connection, const schema::Table& table, const json::Json& row,
                  const json::Json& id, bool orReplace)
{
    // Every column is assigned, so a key missing from the row sets its column to NULL instead of
    // leaving it as it was.
    std::vector<std::string> assignments;
    for (const auto& column : table.columns)
        assignments.push_back(column + " = ?");
    const std::string text = std::string(orReplace ? "UPDATE OR REPLACE " : "UPDATE ") + table.name +
                             " SET " + joined(assignments, ", ") + " WHERE id = ?";
    auto values = valuesFor(row, table.columns);
    // The id goes last because its mark follows the assignments: with two columns it is parameter
    // 3.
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
    // Rows that triggers or cascading foreign keys remove along with these are not in the count.
    return execute(connection, "DELETE FROM " + table.name + whereClause(where), values);
}

} // namespace sql
