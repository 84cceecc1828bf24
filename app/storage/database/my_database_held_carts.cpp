// Held carts.
#include <stdexcept>
#include <string>

#include "storage/database/my_database_reads.h"
#include "storage/database/sql_rows.h"
#include "storage/database/sqlite_connection.h"

// Keeps carts set aside in the hold_cart table, each as a date and a JSON text that is parsed back
// into a HoldCartModel on reading. Inserting returns the row id, which is needed together with the
// same date to remove the cart again.
QFuture<std::vector<StoredHoldCart>> MyDatabase::getHoldCarts()
{
    return m_thread->run<std::vector<StoredHoldCart>>("getHoldCarts", [](Connection& c) {
        std::vector<StoredHoldCart> carts;
        for (const auto& row : sql::selectRows(c, schema::table("hold_cart"))) {
            const std::int64_t rowId = row.at("id").get<std::int64_t>();
            const auto text = row.find("holdModelList");
            // One row without content fails the whole read, so callers get either the full list or
            // an error.
            if (text == row.end())
                throw std::runtime_error("held cart row " + std::to_string(rowId) + " has no content");
            carts.push_back({rowId, HoldCartModel::fromJson(json::parse(text->get<std::string>()))});
        }
        return carts;
    });
}

QFuture<std::int64_t> MyDatabase::insertHoldCartData(const std::string& date,
                                                     const std::string& holdModelList)
{
    return m_thread->run<std::int64_t>(
        "insertHoldCartData",
        [date, holdModelList](Connection& c) {
            sql::execute(c, "INSERT INTO hold_cart (date,holdModelList) VALUES (?, ?)",
                         {date, holdModelList});
            // The id belongs to the latest insert on this connection, so it has to be read before
            // anything else is inserted.
            const std::int64_t rowId = c.lastInsertRowId();
            qCDebug(lcDatabase) << "insertHoldCartData row" << rowId;
            return rowId;
        },
        kLogged);
}

// Both id and date must match: the right id with another date deletes nothing.
QFuture<int> MyDatabase::removeCartHold(std::int64_t rowId, const std::string& date)
{
    return m_thread->run<int>(
        "removeCartHold",
        [rowId, date](Connection& c) {
            return sql::deleteRows(c, schema::table("hold_cart"), "id = ? AND date = ?", {rowId, date});
        },
        kLogged);
}
