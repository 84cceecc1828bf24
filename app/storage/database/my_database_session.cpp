// The orders of one cash session, for its report.
#include <sqlite3.h>

#include "storage/database/my_database_reads.h"
#include "storage/database/schema.h"
#include "storage/database/sql_rows.h"
#include "storage/database/sqlite_connection.h"

QFuture<std::vector<SessionOrder>> MyDatabase::getSessionOrders(std::int64_t sessionId)
{
    // The work is handed to m_thread, so the lambda takes its own copy of sessionId; a reference
    // to the parameter would dangle once this function has returned.
    return m_thread->run<std::vector<SessionOrder>>("getSessionOrders", [sessionId](Connection& c) {
        // Through the session index; a malformed content has no session there.
        Statement statement(c.handle(), std::string("SELECT id, status, content FROM orders WHERE ") +
                                            schema::kOrderSession + " = ?1 ORDER BY id");
        // The id is bound as ?1, while the indexed expression stays in the SQL text word for word,
        // as SQLite needs to match it to the index.
        sql::bindAll(statement, {sessionId});
        std::vector<SessionOrder> orders;
        while (statement.step()) {
            sqlite3_stmt* row = statement.handle();
            // Both pointers belong to SQLite and hold only until the next step, so the status is
            // copied and the content parsed within this pass.
            const auto* status = reinterpret_cast<const char*>(sqlite3_column_text(row, 1));
            const auto* content = reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
            // The try sits inside the loop so that one unreadable order costs only its own row.
            try {
                orders.push_back({SaleFigures::fromJson(json::parse(content ? content : "{}")),
                                  status ? std::string(status) : std::string()});
            } catch (const std::exception& error) {
                qCWarning(lcDatabase) << "order row" << sqlite3_column_int64(row, 0)
                                      << "left out of its session:" << error.what();
            }
        }
        return orders;
    });
}
