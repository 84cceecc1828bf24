#pragma once

#include <QFuture>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

#include <memory>
#include <string>

#include "models/common/json_fields.h"
#include "storage/database/database_error.h"
#include "storage/database/my_database.h"

// A database in a fresh temporary folder, plus a second, plain SQLite connection to look at the file
// the way any other program would.
struct DatabaseFixture {
    QTemporaryDir folder;
    std::unique_ptr<MyDatabase> database = std::make_unique<MyDatabase>(folder.path());

    MyDatabase& db() { return *database; }

    // Drains and closes the store, so the file on disk holds everything issued.
    void close() { database.reset(); }
    void reopen() { database = std::make_unique<MyDatabase>(folder.path()); }

    // Changes the file behind the store's back, as another program could.
    void rawExec(const std::string& sql) const
    {
        sqlite3* raw = nullptr;
        const std::string file = (folder.path() + "/velt_pos_database.db").toStdString();
        QVERIFY(sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK);
        const int rc = sqlite3_exec(raw, sql.c_str(), nullptr, nullptr, nullptr);
        sqlite3_close(raw);
        QCOMPARE(rc, SQLITE_OK);
    }

    // The rows of a query run on the file directly, as JSON objects like the store's own rows.
    json::Json rawQuery(const std::string& sql) const
    {
        sqlite3* raw = nullptr;
        const std::string file = (folder.path() + "/velt_pos_database.db").toStdString();
        json::Json rows = json::Json::array();
        if (sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            sqlite3_close(raw);
            return rows;
        }
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(raw, sql.c_str(), -1, &statement, nullptr);
        while (statement && sqlite3_step(statement) == SQLITE_ROW) {
            json::Json row = json::Json::object();
            for (int i = 0; i < sqlite3_column_count(statement); ++i) {
                const char* name = sqlite3_column_name(statement, i);
                switch (sqlite3_column_type(statement, i)) {
                case SQLITE_INTEGER:
                    row[name] = static_cast<std::int64_t>(sqlite3_column_int64(statement, i));
                    break;
                case SQLITE_FLOAT:
                    row[name] = sqlite3_column_double(statement, i);
                    break;
                case SQLITE_NULL:
                    row[name] = nullptr;
                    break;
                default:
                    row[name] = reinterpret_cast<const char*>(sqlite3_column_text(statement, i));
                }
            }
            rows.push_back(row);
        }
        sqlite3_finalize(statement);
        sqlite3_close(raw);
        return rows;
    }
};

// The failure a future ends with, as the DatabaseError it must be; empty text when it succeeded.
template <class T> std::string failureOf(QFuture<T> future)
{
    try {
        future.waitForFinished();
        if constexpr (!std::is_void_v<T>)
            future.result();
    } catch (const DatabaseError& error) {
        return error.what();
    } catch (const std::exception& other) {
        return std::string("not a DatabaseError: ") + other.what();
    }
    return {};
}
