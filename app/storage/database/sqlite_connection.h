#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

// A statement or connection call that SQLite refused; the text is SQLite's own message.
class SqliteFailure : public std::runtime_error {
public:
    SqliteFailure(int code, const std::string& message)
        : std::runtime_error(message)
        , m_code(code)
    {
    }
    int code() const { return m_code; }

private:
    int m_code;
};

// One prepared statement; finalized when it goes away.
class Statement {
public:
    Statement(sqlite3* connection, const std::string& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    sqlite3_stmt* handle() const { return m_statement; }
    // Advances to the next row; false once the statement is done.
    bool step();
    // Runs a statement that returns no rows.
    void run();
    // Ready to run again with new values.
    void reset();

private:
    sqlite3* m_connection;
    sqlite3_stmt* m_statement = nullptr;
};

// The one connection to the database file. Used only on the database thread.
class Connection {
public:
    explicit Connection(const std::string& file);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    sqlite3* handle() const { return m_db; }
    // Runs SQL text without parameters (pragmas, schema).
    void exec(const std::string& sql);
    std::int64_t lastInsertRowId() const;
    int changes() const;
    // The statement for `sql`, prepared on first use and kept: for statements run page after page.
    // The caller resets it after each use.
    Statement& kept(const std::string& sql);

private:
    sqlite3* m_db = nullptr;
    std::unordered_map<std::string, std::unique_ptr<Statement>> m_kept;
};

// While it lives, a statement of the connection that runs past about `instructions` steps of SQLite's
// machine is interrupted: it fails with SQLITE_INTERRUPT.
class StepBudget {
public:
    StepBudget(Connection& connection, int instructions);
    ~StepBudget();
    StepBudget(const StepBudget&) = delete;
    StepBudget& operator=(const StepBudget&) = delete;

    static bool overrun(const SqliteFailure& failure);

private:
    Connection& m_connection;
};
