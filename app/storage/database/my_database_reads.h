#pragma once

// Shared by the files that define MyDatabase's operations; not part of its interface.

#include "storage/database/my_database.h"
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

// One replace per row; a failing row is logged and the others still go in, then the first failure
// is thrown. With a `logLabel`, each new row id is logged after it.
void replaceRows(Connection& c, const char* operation, const char* table, const std::vector<json::Json>& rows,
                 const char* logLabel = nullptr);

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
