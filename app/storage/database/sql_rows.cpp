/*
 * Moves values between JSON and SQLite statements. The binding functions pass each SQLite result
 * through one check, which turns a refusal into a SqliteFailure, while query and execute prepare a
 * statement, bind its values and step it to the end. A NULL and a missing key mean the same here:
 * reading leaves the key out and binding a missing key writes NULL, so a row that is read and
 * bound again keeps its NULLs. Parameters count from 1, result columns from 0.
 */
#include "storage/database/sql_rows.h"

#include <sqlite3.h>

namespace sql {

namespace {

// SQLite keeps the error text per connection and a later call replaces it, so it is fetched at
// once, from the connection that owns the statement.
void check(Statement& statement, int rc)
{
    if (rc != SQLITE_OK)
        throw SqliteFailure(rc, sqlite3_errmsg(sqlite3_db_handle(statement.handle())));
}

} // namespace

void bindValue(Statement& statement, int index, const json::Json& value)
{
    sqlite3_stmt* handle = statement.handle();
    switch (value.type()) {
    case json::Json::value_t::null:
    case json::Json::value_t::discarded:
        check(statement, sqlite3_bind_null(handle, index));
        return;
    case json::Json::value_t::boolean:
        check(statement, sqlite3_bind_int(handle, index, value.get<bool>() ? 1 : 0));
        return;
    case json::Json::value_t::number_integer:
    case json::Json::value_t::number_unsigned:
        check(statement, sqlite3_bind_int64(handle, index, value.get<std::int64_t>()));
        return;
    case json::Json::value_t::number_float:
        check(statement, sqlite3_bind_double(handle, index, value.get<double>()));
        return;
    case json::Json::value_t::string: {
        const auto& text = value.get_ref<const std::string&>();
        // SQLITE_TRANSIENT makes SQLite take its own copy, so the JSON value may change or go away
        // before the statement is stepped.
        check(statement,
              sqlite3_bind_text64(handle, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
        return;
    }
    default: {
        // This text dies at the end of the block, before the statement runs, so here the copy made
        // by SQLITE_TRANSIENT is essential.
        const std::string text = json::toText(value);
        check(statement,
              sqlite3_bind_text64(handle, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
        return;
    }
    }
}

void bindValue(Statement& statement, int index, std::int64_t value)
{
    check(statement, sqlite3_bind_int64(statement.handle(), index, value));
}

void bindValue(Statement& statement, int index, const std::optional<std::int64_t>& value)
{
    if (!value)
        check(statement, sqlite3_bind_null(statement.handle(), index));
    else
        bindValue(statement, index, *value);
}

void bindValue(Statement& statement, int index, const std::optional<std::string>& value)
{
    if (!value) {
        check(statement, sqlite3_bind_null(statement.handle(), index));
        return;
    }
    check(statement, sqlite3_bind_text64(statement.handle(), index, value->data(), value->size(), SQLITE_TRANSIENT,
                                         SQLITE_UTF8));
}

void bindAll(Statement& statement, const std::vector<json::Json>& values)
{
    // values[0] goes to parameter 1. One value too many fails with SQLITE_RANGE; a parameter left
    // without a value reads as NULL.
    for (size_t i = 0; i < values.size(); ++i)
        bindValue(statement, static_cast<int>(i + 1), values[i]);
}

void bindColumns(Statement& statement, const json::Json& row, const std::vector<std::string>& columns)
{
    // A named object lets the conditional below yield a reference; with a temporary null in its
    // place, each value found would be copied first.
    static const json::Json null;
    for (size_t i = 0; i < columns.size(); ++i) {
        const auto it = row.find(columns[i]);
        bindValue(statement, static_cast<int>(i + 1), it == row.end() ? null : *it);
    }
}

json::Json readRow(const Statement& statement)
{
    sqlite3_stmt* handle = statement.handle();
    json::Json row = json::Json::object();
    const int count = sqlite3_column_count(handle);
    for (int i = 0; i < count; ++i) {
        const char* name = sqlite3_column_name(handle, i);
        // The type is that of the value in this row, not the column's declared one, so one column
        // may give an integer here and text in the next row.
        switch (sqlite3_column_type(handle, i)) {
        case SQLITE_INTEGER:
            row[name] = static_cast<std::int64_t>(sqlite3_column_int64(handle, i));
            break;
        case SQLITE_FLOAT:
            row[name] = sqlite3_column_double(handle, i);
            break;
        case SQLITE_TEXT:
        case SQLITE_BLOB: {
            // The pointer is fetched before the size, the order SQLite advises. An empty blob
            // comes back as a null pointer with size 0 and becomes an empty string.
            const auto* data = static_cast<const char*>(sqlite3_column_blob(handle, i));
            const int size = sqlite3_column_bytes(handle, i);
            row[name] = std::string(data ? data : "", static_cast<size_t>(size));
            break;
        }
        default: // NULL: the key stays absent
            break;
        }
    }
    return row;
}

std::vector<json::Json> query(Connection& connection, const std::string& sqlText,
                              const std::vector<json::Json>& values)
{
    Statement statement(connection.handle(), sqlText);
    bindAll(statement, values);
    std::vector<json::Json> rows;
    // A failing step throws, so a caller gets all the rows or none, not a partial list.
    while (statement.step())
        rows.push_back(readRow(statement));
    return rows;
}

int execute(Connection& connection, const std::string& sqlText, const std::vector<json::Json>& values)
{
    Statement statement(connection.handle(), sqlText);
    bindAll(statement, values);
    statement.run();
    // SQLite counts only INSERT, UPDATE and DELETE: after another kind of statement this is still
    // the count of the last one of those.
    return connection.changes();
}

std::vector<json::Json> valuesFor(const json::Json& row, const std::vector<std::string>& columns)
{
    std::vector<json::Json> values;
    values.reserve(columns.size());
    for (const auto& column : columns) {
        const auto it = row.find(column);
        // For columns a, b and a row {"b": 5} the result is [null, 5]: positions follow the
        // columns, so nothing shifts when a key is missing.
        values.push_back(it == row.end() ? json::Json(nullptr) : *it);
    }
    return values;
}

} // namespace sql
