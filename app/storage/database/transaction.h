/*
 * Ties a SQLite transaction to a scope: it begins on construction, and destruction rolls it back
 * unless commit() has succeeded.
 */
#pragma once

#include "storage/database/database_thread.h"
#include "storage/database/sqlite_connection.h"

// Everything in between is applied or nothing is; a failure rolls back.
class Transaction {
public:
    explicit Transaction(Connection& connection)
        : m_connection(connection)
    {
        // IMMEDIATE takes the write lock here rather than at the first write.
        m_connection.exec("BEGIN IMMEDIATE");
    }
    ~Transaction()
    {
        if (m_committed)
            return;
        try {
            m_connection.exec("ROLLBACK");
        } catch (const SqliteFailure& failure) {
            qCWarning(lcDatabase).noquote() << "rolling back:" << failure.what();
        }
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit()
    {
        m_connection.exec("COMMIT");
        // Set only after COMMIT returns, so that when it throws the destructor still rolls back.
        m_committed = true;
    }

private:
    Connection& m_connection;
    bool m_committed = false;
};
