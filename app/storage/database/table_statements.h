#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "models/common/json_fields.h"
#include "storage/database/sqlite_connection.h"

namespace schema {
struct Table;
}

// The statements every table shares, built only from the fixed table and column names; every value
// is bound, never written into the SQL text.
namespace sql {

// INSERT OR REPLACE of the row's values for all the table's columns; returns the row id.
std::int64_t replaceRow(Connection& connection, const schema::Table& table, const json::Json& row);

// The same, with the statement prepared once for all rows and pages: compiling it (with the table's
// triggers) costs several times what inserting a row does.
class RowReplacer {
public:
    RowReplacer(Connection& connection, const schema::Table& table);
    // Returns the row id; after a failure the next row can still be written.
    std::int64_t operator()(const json::Json& row);
    // The same with the values bound by `bind(statement)` to the parameters 1..n, one per column.
    template <class Bind> std::int64_t bound(Bind bind)
    {
        struct ResetAfter {
            Statement& statement;
            ~ResetAfter() { statement.reset(); }
        } resetAfter{m_statement};
        bind(m_statement);
        m_statement.run();
        return lastRowId();
    }

private:
    std::int64_t lastRowId() const;

    Connection& m_connection;
    const schema::Table& m_table;
    Statement& m_statement;
};

// UPDATE [OR REPLACE] of all the table's columns from the row, for the row whose id is `id`;
// returns the number of rows changed.
int updateRowById(Connection& connection, const schema::Table& table, const json::Json& row,
                  const json::Json& id, bool orReplace);

// All rows of the table (in table order), or those matching `where` with its bound values.
std::vector<json::Json> selectRows(Connection& connection, const schema::Table& table,
                                   const std::string& where = {}, const std::vector<json::Json>& values = {});

// DELETE of the rows matching `where` (all rows when empty); returns the number deleted.
int deleteRows(Connection& connection, const schema::Table& table, const std::string& where = {},
               const std::vector<json::Json>& values = {});

} // namespace sql
