#pragma once

// Shared by the files that define MyDatabase's operations; not part of its interface.

#include "storage/database/database_error.h"
#include "storage/database/my_database.h"
#include "storage/database/record_binder.h"
#include "storage/database/schema.h"
#include "storage/database/table_statements.h"

template <class R>
QFuture<std::vector<R>> MyDatabase::readAll(const char* operation, const char* table, std::string where,
                                            std::vector<json::Json> values)
{
    return m_thread->run<std::vector<R>>(
        operation, [table, where = std::move(where), values = std::move(values)](Connection& c) {
            std::vector<R> records;
            for (const auto& row : sql::selectRows(c, schema::table(table), where, values))
                records.push_back(R::fromJson(row));
            return records;
        });
}

// Logs a row that failed to be written, naming its id.
void logFailedRow(const char* operation, const json::Json& id, const SqliteFailure& failure);
// The failure of `failed` of `count` rows, naming the first.
DatabaseError failedRows(const char* operation, std::size_t failed, std::size_t count, const std::string& first);

// Writes each item with `write`; a failing one is logged and the others still go in, then the first
// failure is thrown.
template <class Items, class Write, class IdOf>
void writeEach(const char* operation, const Items& items, Write write, IdOf idOf)
{
    std::size_t failed = 0;
    std::string first;
    for (const auto& item : items) {
        try {
            write(item);
        } catch (const SqliteFailure& failure) {
            logFailedRow(operation, idOf(item), failure);
            if (failed++ == 0)
                first = failure.what();
        }
    }
    if (failed)
        throw failedRows(operation, failed, items.size(), first);
}

// One replace per row. With a `logLabel`, each new row id is logged after it.
void replaceRows(Connection& c, const char* operation, const char* table, const std::vector<json::Json>& rows,
                 const char* logLabel = nullptr);

// One replace per record, bound from its field table (see record_binder.h).
template <class R>
void replaceRecords(Connection& c, const char* operation, const char* table, const std::vector<R>& records)
{
    if (records.empty())
        return;
    const schema::Table& target = schema::table(table);
    sql::RowReplacer replace(c, target);
    const sql::RecordBinder<R> bind(R::table.fields, target.columns);
    writeEach(
        operation, records,
        [&](const R& record) {
            replace.bound([&](Statement& statement) { bind(statement, record); });
        },
        [](const R& record) { return json::write(record.id); });
}

// Writes whose callers usually do not wait for them also log their failures.
inline constexpr auto kLogged = DatabaseThread::Failures::AlsoLogged;

// "%keyword%" for a bound parameter of `LIKE ? ESCAPE '\'`: the keyword's own %, _ and \ are escaped,
// so they match themselves instead of any text.
inline json::Json containsPattern(const std::string& keyword)
{
    std::string pattern = "%";
    for (const char c : keyword) {
        if (c == '%' || c == '_' || c == '\\')
            pattern += '\\';
        pattern += c;
    }
    return pattern + "%";
}
