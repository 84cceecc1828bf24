// Orders.
#include <algorithm>
#include <charconv>

#include <sqlite3.h>

#include "storage/database/database_error.h"
#include "storage/database/my_database_reads.h"
#include "storage/database/sql_rows.h"
#include "storage/database/sqlite_connection.h"
#include "storage/database/transaction.h"
#include "utils/abort_point.h"

namespace {

// An order is money taken: its write is synced to the disk before it counts as done, so it also
// survives a power cut. Other writes keep the cheaper setting of the connection.
class FullSync {
public:
    // Has to be created outside a transaction, because SQLite does not allow the synchronous level
    // to change inside one.
    explicit FullSync(Connection& connection)
        : m_connection(connection)
    {
        m_connection.exec("PRAGMA synchronous=FULL");
    }
    ~FullSync()
    {
        // An exception leaving a destructor would end the program, so a failure is only logged.
        // The connection then stays at FULL, which is slower but no less durable. The level set
        // here is NORMAL whatever it was before, so nested guards would drop to NORMAL when the
        // inner one ends.
        try {
            m_connection.exec("PRAGMA synchronous=NORMAL");
        } catch (const SqliteFailure& failure) {
            qCWarning(lcDatabase).noquote() << "restoring the sync level:" << failure.what();
        }
    }
    // A copy would lower the level when it is destroyed, while the original is still meant to hold
    // it up.
    FullSync(const FullSync&) = delete;
    FullSync& operator=(const FullSync&) = delete;

private:
    // Not owned: the connection must outlive the guard, whose destructor still uses it.
    Connection& m_connection;
};

// Sets neither the sync level nor a transaction, so insertOrder and recordSale each choose their
// own before calling it.
std::int64_t insertOrderRow(Connection& c, const std::string& name, std::int64_t created,
                            const std::string& status, const std::string& content)
{
    sql::execute(c, "INSERT INTO orders (name,creation_date,status,content) VALUES (?, ?, ?, ?)",
                 {name, created, status, content});
    // Read at once, because recordSale inserts into order_uploads next and that would change the
    // connection's last row id.
    const std::int64_t rowId = c.lastInsertRowId();
    qCDebug(lcDatabase) << "OrderInserted" << rowId;
    return rowId;
}

// Accepts a text only if all of it is a decimal number that fits 64 bits. "1700000000" gives that
// value. "12a" parses 12 but stops at the "a", so end is not the end of the text and it is
// rejected. An empty text, a leading space or plus sign, and a number too large are rejected too.
std::int64_t wholeNumber(const std::string& text)
{
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        throw DatabaseError("insertOrder", "the creation time \"" + text + "\" is not a whole number");
    return value;
}

// Turns rows from either kind of read into orders. The content column is JSON text and must be
// present: one row without it throws and no orders are returned.
std::vector<StoredOrder> ordersFrom(const std::vector<json::Json>& rows)
{
    std::vector<StoredOrder> orders;
    orders.reserve(rows.size());
    for (const auto& row : rows) {
        const OrderData data = OrderData::fromJson(row);
        qCDebug(lcDatabase).noquote() << "order row" << json::toText(data.toJson()).c_str();
        if (!data.content)
            throw std::runtime_error("order row " + std::to_string(data.id.value_or(0)) + " has no content");
        StoredOrder stored{data.id.value_or(0), OrderModel::fromJson(json::parse(*data.content)), {}, {}};
        // Rows read from the orders table alone lack the two upload columns, and the join yields
        // NULL where an order has no upload row. Both checks are needed so that either case leaves
        // the fields as they were initialised.
        if (const auto body = row.find("upload_body"); body != row.end() && body->is_string())
            stored.body = body->get<std::string>();
        if (const auto refusal = row.find("upload_refusal"); refusal != row.end() && refusal->is_string())
            stored.refusal = refusal->get<std::string>();
        qCDebug(lcDatabase).noquote() << "order" << json::toText(stored.order.toJson()).c_str();
        orders.push_back(std::move(stored));
    }
    return orders;
}

// Order rows with the body and refusal kept beside them, for the rows matching `where`.
std::vector<StoredOrder> ordersWithUploads(Connection& c, const std::string& where,
                                           const std::vector<json::Json>& values = {})
{
    // LEFT JOIN keeps orders that have no row in order_uploads. The condition is pasted into the
    // SQL, so it must be fixed text with its values passed through placeholders.
    return ordersFrom(sql::query(c,
                                 "SELECT orders.id, orders.name, orders.creation_date, orders.status, "
                                 "orders.content, order_uploads.body AS upload_body, "
                                 "order_uploads.refusal AS upload_refusal FROM orders "
                                 "LEFT JOIN order_uploads ON order_uploads.order_id = orders.id WHERE " +
                                     where + " ORDER BY orders.id",
                                 values));
}

// NULL becomes an empty string. The bytes are counted after the text is fetched, so the length
// fits the UTF-8 form, and the text is copied because SQLite's pointer does not last beyond the
// next step.
std::string text(sqlite3_stmt* statement, int column)
{
    const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return value ? std::string(value, static_cast<std::size_t>(sqlite3_column_bytes(statement, column))) : std::string();
}

} // namespace

// Reads the orders table alone, so the bodies and refusals are not filled in; getOrder and
// getOfflineOrders supply them.
QFuture<std::vector<StoredOrder>> MyDatabase::getOrders()
{
    return m_thread->run<std::vector<StoredOrder>>(
        "getOrders", [](Connection& c) { return ordersFrom(sql::selectRows(c, schema::table("orders"))); });
}

// Both ends count: from 100 to 200 includes orders created at 100 and at 200. If from is larger
// than to, the list is empty.
QFuture<std::vector<StoredOrder>> MyDatabase::getOrdersByDate(std::int64_t from, std::int64_t to)
{
    return m_thread->run<std::vector<StoredOrder>>("getOrdersByDate", [from, to](Connection& c) {
        return ordersFrom(sql::selectRows(c, schema::table("orders"),
                                          "creation_date >= ? AND creation_date <= ?", {from, to}));
    });
}

QFuture<OrderListings> MyDatabase::getOrderListings(std::optional<std::pair<std::int64_t, std::int64_t>> range)
{
    return m_thread->run<OrderListings>("getOrderListings", [range](Connection& c) {
        // Read from the listing index alone: the rows themselves carry every order's content.
        std::string select = "SELECT id, name, creation_date, status FROM orders INDEXED BY orders_listing "
                             "WHERE status IN ('sync', 'unsync')";
        if (range)
            select += " AND creation_date >= ?1 AND creation_date <= ?2";
        // INDEXED BY makes this preparation fail if orders_listing does not exist or cannot serve
        // the query, so a change to that index or to this condition must keep the two in step.
        Statement statement(c.handle(), select);
        if (range)
            sql::bindAll(statement, {range->first, range->second});
        OrderListings listings;
        while (statement.step()) {
            sqlite3_stmt* row = statement.handle();
            listings.orders.push_back({sqlite3_column_int64(row, 0), text(row, 1), sqlite3_column_int64(row, 2),
                                       text(row, 3)});
        }
        // The query has no ORDER BY, so the rows arrive in no promised order and are put in row id
        // order here.
        std::sort(listings.orders.begin(), listings.orders.end(),
                  [](const OrderListing& a, const OrderListing& b) { return a.rowId < b.rowId; });
        // Counts every unsync order, whatever the range: with two in the range and three outside
        // it, offlineCount is 5. COUNT(*) yields a row even for an empty table, so front() has
        // something to read.
        const auto count = sql::query(c, "SELECT COUNT(*) AS offline FROM orders WHERE status = 'unsync'");
        listings.offlineCount = count.front().value("offline", std::int64_t{0});
        return listings;
    });
}

// An unknown id gives an empty optional and not an error.
QFuture<std::optional<StoredOrder>> MyDatabase::getOrder(std::int64_t rowId)
{
    return m_thread->run<std::optional<StoredOrder>>("getOrder", [rowId](Connection& c) {
        const auto orders = ordersWithUploads(c, "orders.id = ?", {rowId});
        return orders.empty() ? std::nullopt : std::optional<StoredOrder>(orders.front());
    });
}

// Orders come by ascending row id, with the body and any refusal stored for them.
QFuture<std::vector<StoredOrder>> MyDatabase::getOfflineOrders()
{
    return m_thread->run<std::vector<StoredOrder>>("getOfflineOrders", [](Connection& c) {
        return ordersWithUploads(c, "orders.status = 'unsync'");
    });
}

QFuture<std::int64_t> MyDatabase::insertOrder(const std::string& name, const std::string& creationDate,
                                              const std::string& status, const std::string& content)
{
    return m_thread->run<std::int64_t>(
        "insertOrder",
        [name, creationDate, status, content](Connection& c) {
            // Parsed inside the queued work, so a bad time reaches the caller through the future,
            // and before the sync level changes or anything is written.
            const std::int64_t created = wholeNumber(creationDate);
            FullSync sync(c);
            return insertOrderRow(c, name, created, status, content);
        },
        kLogged);
}

QFuture<int> MyDatabase::updateOrderStatus(std::int64_t rowId, const std::string& name,
                                           const std::string& status, const std::string& content)
{
    return m_thread->run<int>(
        "updateOrderStatus",
        [rowId, name, status, content](Connection& c) {
            FullSync sync(c);
            // The values follow the order of the placeholders, not that of the parameters. Name
            // and id must both match, otherwise no row is updated.
            const int changed =
                sql::execute(c, "UPDATE orders SET content =?, status = ? WHERE name = ? AND id = ?",
                             {content, status, name, rowId});
            qCDebug(lcDatabase) << "OrderUpdated" << changed;
            return changed;
        },
        kLogged);
}

// An order that already has an upload row keeps its body, and only the refusal is overwritten, so
// the latest reason is the one that remains.
QFuture<void> MyDatabase::setOrderRefusal(std::int64_t rowId, const std::string& reason)
{
    return m_thread->run<void>(
        "setOrderRefusal",
        [rowId, reason](Connection& c) {
            // Orders stored before bodies were kept get a row without one.
            sql::execute(c,
                         "INSERT INTO order_uploads (order_id, refusal) VALUES (?, ?) "
                         "ON CONFLICT(order_id) DO UPDATE SET refusal = excluded.refusal",
                         {rowId, reason});
        },
        kLogged);
}

// Stores the order, stores its upload body and empties the cart as one unit, so a sale is never
// committed with its cart still full or its body missing.
QFuture<std::int64_t> MyDatabase::recordSale(const std::string& name, std::int64_t creationDate,
                                             const std::string& status, const std::string& content,
                                             const std::string& body)
{
    return m_thread->run<std::int64_t>(
        "recordSale",
        [name, creationDate, status, content, body](Connection& c) {
            // Must come before the transaction. The level cannot change once one is open, and
            // since locals are destroyed in reverse order, the transaction has ended before the
            // destructor sets NORMAL again.
            FullSync sync(c);
            Transaction transaction(c);
            const std::int64_t rowId = insertOrderRow(c, name, creationDate, status, content);
            sql::execute(c, "INSERT INTO order_uploads (order_id, body) VALUES (?, ?)", {rowId, body});
            sql::execute(c, "DELETE FROM cart");
            // Lies after all three writes and before the commit, so a process that stops here
            // leaves no order behind and the cart as it was.
            abortpoint::reach("saleStoring");
            transaction.commit();
            return rowId;
        });
}

QFuture<std::int64_t> MyDatabase::latestOrderTime()
{
    return m_thread->run<std::int64_t>("latestOrderTime", [](Connection& c) {
        const auto rows = sql::query(c, "SELECT MAX(creation_date) AS latest FROM orders");
        // MAX over an empty table yields one row with NULL, not zero rows, and a NULL counts here
        // as a missing column. The answer is then 0, which callers must read as no orders yet.
        if (rows.empty() || !rows.front().contains("latest"))
            return std::int64_t{0};
        return rows.front()["latest"].get<std::int64_t>();
    });
}
