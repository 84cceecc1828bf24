/*
 * Reads product rows straight from SQLite's typed columns, with a slower route through JSON for
 * rows that do not fit. A query's column names are matched to Product's field table once, before
 * the first row, and each row is then read by column index alone. The reader gives up on a row at
 * the first value of an unexpected kind, and that row is built again from its JSON form. Selecting
 * from a table only assembles the SQL and goes through the same path as a ready-made query.
 */
#include "storage/database/product_rows.h"

#include <sqlite3.h>

#include <cstring>
#include <optional>
#include <variant>

#include "storage/database/sql_rows.h"

namespace sql {

namespace {

using IntegerField = std::optional<std::int64_t> Product::*;
using TextField = std::optional<std::string> Product::*;
using AnyField = json::Json Product::*;
using CountField = double Product::*;

// Where one column goes in the record.
struct Column {
    // At most one of the four is set, and readColumn picks its conversion by which one it is. With
    // all four null the column is passed over.
    IntegerField integer = nullptr;
    TextField text = nullptr;
    AnyField any = nullptr;
    CountField count = nullptr;
};

// The column's field in the record's table, by its kind; a column the table lacks is left out.
Column columnNamed(const char* name)
{
    // Starts with no target, so an unknown name yields a column that is skipped rather than an
    // error.
    Column column;
    for (const auto& field : Product::table.fields) {
        if (std::strcmp(name, field.key) != 0)
            continue;
        if (const auto* integer = std::get_if<IntegerField>(&field.member))
            column.integer = *integer;
        else if (const auto* text = std::get_if<TextField>(&field.member))
            column.text = *text;
        else if (const auto* any = std::get_if<AnyField>(&field.member))
            column.any = *any;
        else if (const auto* count = std::get_if<CountField>(&field.member))
            column.count = *count;
    }
    return column;
}

// The text is fetched before its byte count, since fetching may convert the value and change its
// length. Using the count keeps any zero bytes inside the text, and a null pointer gives an empty
// string.
std::string textAt(sqlite3_stmt* statement, int index)
{
    const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(statement, index));
    return std::string(data ? data : "", static_cast<std::size_t>(sqlite3_column_bytes(statement, index)));
}

// False when the column holds a kind the record's JSON reader would treat differently.
bool readColumn(sqlite3_stmt* statement, int index, const Column& column, Product& product)
{
    // Asked for before any value is fetched: once SQLite has converted a value, its reported type
    // is no longer defined.
    const int type = sqlite3_column_type(statement, index);
    if (type == SQLITE_NULL)
        return true; // as an absent key
    // The field is a double, so both number kinds fit: a stored 3 becomes 3.0 and 0.75 stays 0.75.
    if (column.count) {
        // A weighed quantity is stored as REAL in the INTEGER column.
        if (type == SQLITE_INTEGER)
            product.*column.count = static_cast<double>(sqlite3_column_int64(statement, index));
        else if (type == SQLITE_FLOAT)
            product.*column.count = sqlite3_column_double(statement, index);
        else
            return false;
    } else if (column.integer) {
        // A REAL is refused rather than cut: sqlite3_column_int64 would turn 2.5 into 2.
        if (type != SQLITE_INTEGER)
            return false;
        product.*column.integer = sqlite3_column_int64(statement, index);
    } else if (column.text) {
        if (type != SQLITE_TEXT)
            return false;
        product.*column.text = textAt(statement, index);
    } else if (column.any) {
        if (type == SQLITE_INTEGER)
            product.*column.any = static_cast<std::int64_t>(sqlite3_column_int64(statement, index));
        else if (type == SQLITE_FLOAT)
            product.*column.any = sqlite3_column_double(statement, index);
        else
            product.*column.any = textAt(statement, index);
    }
    return true;
}

std::vector<Column> columnsOf(const Statement& statement)
{
    // Needs only the prepared statement, not a current row, so it can run before the first step.
    // Position i here is SQLite's zero-based column index i.
    std::vector<Column> columns;
    for (int i = 0; i < sqlite3_column_count(statement.handle()); ++i)
        columns.push_back(columnNamed(sqlite3_column_name(statement.handle(), i)));
    return columns;
}

Product productAt(const Statement& statement, const std::vector<Column>& columns)
{
    Product product;
    // Turns false at the first misfit, which also ends the loop. The half-filled product is then
    // dropped and the same row, still current, is read again as JSON.
    bool plain = true;
    for (std::size_t i = 0; plain && i < columns.size(); ++i)
        plain = readColumn(statement.handle(), static_cast<int>(i), columns[i], product);
    if (plain)
        return product;
    return Product::fromJson(readRow(statement));
}

std::string whereClause(const std::string& where)
{
    // An empty condition must drop the keyword too, as a bare WHERE is a syntax error.
    return where.empty() ? std::string() : " WHERE " + where;
}

} // namespace

std::vector<Product> selectProducts(Connection& connection, const std::string& table, const std::string& where,
                                    const std::vector<json::Json>& values)
{
    // The table and condition become part of the SQL text; only the values are bound, to the
    // placeholders in the condition.
    return queryProducts(connection, "SELECT * FROM " + table + whereClause(where), values);
}

std::vector<Product> queryProducts(Connection& connection, const std::string& sql,
                                   const std::vector<json::Json>& values)
{
    Statement statement(connection.handle(), sql);
    bindAll(statement, values);
    // Looked up once per query, so the string comparisons are not repeated for each row.
    const std::vector<Column> columns = columnsOf(statement);
    std::vector<Product> products;
    while (statement.step())
        products.push_back(productAt(statement, columns));
    return products;
}

} // namespace sql
