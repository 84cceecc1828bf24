#include "storage/database/store_salvage.h"

#include <sqlite3.h>

#include <functional>

#include "models/holdCart/hold_cart_model.h"
#include "models/order/order_model.h"
#include "storage/database/database_thread.h"
#include "storage/database/schema.h"
#include "storage/database/sql_rows.h"
#include "storage/database/sqlite_connection.h"
#include "storage/database/table_statements.h"
#include "storage/database/transaction.h"

namespace store_salvage {

namespace {

// The damaged file, opened read-only: it stays exactly as it was found.
class ReadOnlyFile {
public:
    explicit ReadOnlyFile(const QString& file)
    {
        const QByteArray name = file.toUtf8();
        if (sqlite3_open_v2(name.constData(), &m_db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) !=
            SQLITE_OK) {
            const std::string message = m_db ? sqlite3_errmsg(m_db) : "out of memory";
            sqlite3_close_v2(m_db);
            m_db = nullptr;
            throw SqliteFailure(SQLITE_CANTOPEN, message);
        }
    }
    ~ReadOnlyFile() { sqlite3_close_v2(m_db); }
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;
    sqlite3* handle() const { return m_db; }

private:
    sqlite3* m_db = nullptr;
};

// Copies each readable row of `table` matching `where` on its own, so one bad page costs only the
// rows on it. `check` turns away a row whose content cannot be read back.
void copyRows(sqlite3* damaged, Connection& fresh, const std::string& table, const std::string& where,
              const std::function<void(const json::Json&)>& check, Outcome& outcome)
{
    std::vector<std::int64_t> ids;
    try {
        Statement scan(damaged, "SELECT id FROM " + table + (where.empty() ? "" : " WHERE " + where) +
                                    " ORDER BY id");
        while (scan.step())
            ids.push_back(sqlite3_column_int64(scan.handle(), 0));
    } catch (const SqliteFailure& failure) {
        // The rows past the break cannot be listed, so they count as one.
        qCWarning(lcDatabase).noquote() << "the damaged" << table.c_str() << "table reads only in part:"
                                        << failure.what();
        ++outcome.unreadable;
    }
    for (const std::int64_t id : ids) {
        try {
            Statement read(damaged, "SELECT * FROM " + table + " WHERE id = ?");
            sqlite3_bind_int64(read.handle(), 1, id);
            if (!read.step())
                continue;
            const json::Json row = sql::readRow(read);
            if (check)
                check(row);
            sql::replaceRow(fresh, schema::table(table), row);
            ++outcome.carriedOver;
        } catch (const std::exception& failure) {
            qCWarning(lcDatabase).noquote() << "row" << id << "of the damaged" << table.c_str()
                                            << "table cannot be read:" << failure.what();
            ++outcome.unreadable;
        }
    }
}

// The body an order's uploads send, when the damaged file kept one.
void copyUploadBodies(sqlite3* damaged, Connection& fresh)
{
    const auto ids = sql::query(fresh, "SELECT id FROM orders");
    for (const auto& row : ids) {
        try {
            Statement read(damaged, "SELECT body, refusal FROM order_uploads WHERE order_id = ?");
            sqlite3_bind_int64(read.handle(), 1, row.at("id").get<std::int64_t>());
            if (!read.step())
                continue;
            const json::Json upload = sql::readRow(read);
            sql::execute(fresh, "INSERT OR REPLACE INTO order_uploads (order_id, body, refusal) VALUES (?, ?, ?)",
                         {row.at("id"), upload.value("body", json::Json()), upload.value("refusal", json::Json())});
        } catch (const SqliteFailure&) {
            // A file from before bodies were kept, or an unreadable one: the order still uploads its
            // stored content.
        }
    }
}

} // namespace

Outcome carryOver(Connection& fresh, const QString& damagedFile)
{
    Outcome outcome;
    try {
        ReadOnlyFile damaged(damagedFile);
        // A file whose table list cannot be read holds nothing that can be told apart.
        Statement(damaged.handle(), "SELECT count(*) FROM sqlite_master").step();
        Transaction transaction(fresh);
        copyRows(damaged.handle(), fresh, "orders", "status IS NOT 'sync'",
                 [](const json::Json& row) {
                     (void)OrderModel::fromJson(json::parse(row.at("content").get<std::string>()));
                 },
                 outcome);
        copyUploadBodies(damaged.handle(), fresh);
        copyRows(damaged.handle(), fresh, "cart", {}, {}, outcome);
        copyRows(damaged.handle(), fresh, "hold_cart", {},
                 [](const json::Json& row) {
                     (void)HoldCartModel::fromJson(json::parse(row.at("holdModelList").get<std::string>()));
                 },
                 outcome);
        transaction.commit();
    } catch (const SqliteFailure& failure) {
        qCWarning(lcDatabase).noquote() << "nothing could be carried over from the damaged file:" << failure.what();
        outcome = Outcome{};
    }
    return outcome;
}

} // namespace store_salvage
