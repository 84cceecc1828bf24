#pragma once

#include <stdexcept>
#include <string>

// A failed database operation: which operation, and why (for a failed statement, SQLite's message).
class DatabaseError : public std::runtime_error {
public:
    DatabaseError(std::string operation, const std::string& reason, int sqliteCode = 0);

    const std::string& operation() const { return m_operation; }
    // SQLite's result code, or 0 when the failure did not come from SQLite.
    int sqliteCode() const { return m_sqliteCode; }

private:
    std::string m_operation;
    int m_sqliteCode;
};

// A read that must find a row found none (for example an unknown barcode).
class RecordNotFound : public DatabaseError {
public:
    using DatabaseError::DatabaseError;
};
