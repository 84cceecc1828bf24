/*
 * Ties SQLite's handles to object lifetimes and turns failing result codes into SqliteFailure. A
 * Connection owns the database handle and a cache of statements keyed by their SQL text; a
 * Statement borrows that handle to run and to fetch error texts, so it must not outlive the
 * connection. StepBudget sets a limit on the same handle for as long as it exists.
 */
#include "storage/database/sqlite_connection.h"

#include <sqlite3.h>

#include <mutex>

namespace {

[[noreturn]] void fail(sqlite3* db, int code)
{
    throw SqliteFailure(code, db ? sqlite3_errmsg(db) : sqlite3_errstr(code));
}

} // namespace

Statement::Statement(sqlite3* connection, const std::string& sql)
    : m_connection(connection)
{
    // Only the first statement in the text is compiled. On failure SQLite leaves the handle null,
    // so throwing from the constructor leaks nothing.
    const int rc =
        sqlite3_prepare_v2(connection, sql.c_str(), static_cast<int>(sql.size()), &m_statement, nullptr);
    if (rc != SQLITE_OK)
        fail(connection, rc);
}

Statement::~Statement()
{
    sqlite3_finalize(m_statement);
}

bool Statement::step()
{
    const int rc = sqlite3_step(m_statement);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    fail(m_connection, rc);
}

void Statement::run()
{
    while (step()) {
    }
}

void Statement::reset()
{
    // The result is ignored because it only repeats the failure of the last step. Clearing the
    // bindings keeps an old value out of a parameter the next run leaves unbound.
    sqlite3_reset(m_statement);
    sqlite3_clear_bindings(m_statement);
}

Connection::Connection(const std::string& file)
{
    // Counting memory takes a process-wide lock on every allocation, about a tenth of a bulk insert;
    // nothing reads the counts. Possible only before SQLite's first use, so later attempts are refused.
    static std::once_flag noMemoryCounts;
    std::call_once(noMemoryCounts, [] { sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0); });
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    const int rc = sqlite3_open_v2(file.c_str(), &m_db, flags, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually hands out a handle even when opening fails. The destructor does not run
        // after a throwing constructor, so it is closed here, once the message has been copied
        // from it.
        const std::string message = m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc);
        sqlite3_close_v2(m_db);
        throw SqliteFailure(rc, "cannot open " + file + ": " + message);
    }
    sqlite3_extended_result_codes(m_db, 1);
}

Connection::~Connection()
{
    // Members are destroyed after this body, so the kept statements are finalized by hand before
    // their connection closes.
    m_kept.clear();
    sqlite3_close_v2(m_db);
}

Statement& Connection::kept(const std::string& sql)
{
    // If preparing throws, the empty slot stays and the next call tries again. The map holds
    // pointers, so returned references survive its growth.
    std::unique_ptr<Statement>& statement = m_kept[sql];
    if (!statement)
        statement = std::make_unique<Statement>(m_db, sql);
    return *statement;
}

void Connection::exec(const std::string& sql)
{
    char* error = nullptr;
    const int rc = sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        const std::string message = error ? error : sqlite3_errstr(rc);
        sqlite3_free(error);
        throw SqliteFailure(rc, message);
    }
}

std::int64_t Connection::lastInsertRowId() const
{
    return sqlite3_last_insert_rowid(m_db);
}

int Connection::changes() const
{
    return sqlite3_changes(m_db);
}

StepBudget::StepBudget(Connection& connection, int instructions)
    : m_connection(connection)
{
    // The first call of the handler, after about `instructions` steps, already interrupts. A
    // connection has a single handler, so a second budget replaces the first, and the end of
    // either removes it.
    sqlite3_progress_handler(
        m_connection.handle(), instructions, [](void*) { return 1; }, nullptr);
}

StepBudget::~StepBudget()
{
    sqlite3_progress_handler(m_connection.handle(), 0, nullptr, nullptr);
}

bool StepBudget::overrun(const SqliteFailure& failure)
{
    // Extended result codes carry the primary code in their low byte, so the rest is masked off.
    return (failure.code() & 0xff) == SQLITE_INTERRUPT;
}
