// The customer search as the selection page runs it, one keystroke at a time until its first page is
// shown, over 100 000 stored customers; next to the same page query run directly on the file, and to
// the full scan that reads every match.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <string>
#include <vector>

#include "bench_support.h"
#include "screens/customer/customer_block.h"
#include "storage/database/customer_search.h"
#include "storage/database/my_database.h"
#include "storage/database/sqlite_connection.h"

namespace {

constexpr int kCustomers = 100000;

// Sleeps between events and tests the condition again after each batch. The condition must
// therefore be changed by something that arrives through this thread's event loop; otherwise the
// call sleeps on without returning.
template <class Done> void spinUntil(Done done)
{
    while (!done())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

// One transaction straight into the file: the store's own insert is one statement per row, which is
// beside the point here.
void seed(const QString& file)
{
    // Seven first and seven last names, picked by id % 7 and (id / 7) % 7, so the pairs repeat
    // every 49 ids and the id at the end keeps each name unique. Customer 16 is "Grace Hopper 16"
    // (16 % 7 = 2, 16 / 7 = 2) at "17 Harbour Street".
    static const char* const first[] = {"Ada", "Alan", "Grace", "Katherine", "Edsger", "Barbara", "Donald"};
    static const char* const last[] = {"Lovelace", "Turing", "Hopper", "Johnson",
                                       "Dijkstra", "Liskov", "Knuth"};
    static const char* const streets[] = {"Harbour Street", "Byron Row", "Navy Yard", "Langley Road"};
    sqlite3* db = nullptr;
    // Opened without the create flag: the file and its customers table must exist already, which
    // is why main() waits for a query of the store first.
    sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO customers (id, name, street, city, phone, zip, email, sync_status) "
                       "VALUES (?, ?, ?, 'Arlington', ?, ?, ?, 'synced')",
                       -1, &insert, nullptr);
    for (int id = 1; id <= kCustomers; ++id) {
        const std::string name =
            std::string(first[id % 7]) + " " + last[(id / 7) % 7] + " " + std::to_string(id);
        const std::string street = std::to_string(1 + id % 180) + " " + streets[id % 4];
        // Adding 1000000 and dropping the leading 1 pads the id to six digits: 16 gives "000016",
        // 100000 gives "100000". The typed "+1 555 04" thus matches the ids 40000 to 49999.
        const std::string phone = "+1 555 " + std::to_string(1000000 + id).substr(1);
        // The remainder is at most 89998, so the zip keeps five digits, 10000 to 99998.
        const std::string zip = std::to_string(10000 + id % 89999);
        const std::string email = "customer" + std::to_string(id) + "@example.com";
        sqlite3_bind_int64(insert, 1, id);
        // SQLITE_TRANSIENT makes SQLite copy the text: the strings end with this pass, while a
        // binding stays on the statement after the reset.
        sqlite3_bind_text(insert, 2, name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 3, street.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 4, phone.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 5, zip.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 6, email.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_step(insert);
        // A stepped statement must be reset before new values can be bound to it for the next
        // customer.
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// What the page runs for a keystroke, on a connection of its own, without the store's thread or the
// list model.
double directPageMs(Connection& connection, const std::string& keyword)
{
    QElapsedTimer timer;
    timer.start();
    // The connection is opened by the caller, so a sample holds the query alone and not the cost
    // of opening the file.
    const auto rows = customerSearch::page(connection, keyword, 0, CustomerBlock::kPageSize);
    Q_UNUSED(rows);
    return bench::msSince(timer);
}

// Every match read, every column.
double fullScanMs(sqlite3* db, const std::string& pattern)
{
    QElapsedTimer timer;
    timer.start();
    sqlite3_stmt* statement = nullptr;
    // Preparing is part of the measured time. One bound value serves all three columns through ?1,
    // and the doubled backslash reaches SQL as the single character that ESCAPE requires. The
    // pattern is used as given, with its % signs added by the caller; the typed words hold no %, _
    // or backslash that would need escaping.
    sqlite3_prepare_v2(db,
                       "SELECT * FROM customers WHERE name LIKE ?1 ESCAPE '\\' OR phone LIKE ?1 ESCAPE '\\' "
                       "OR street LIKE ?1 ESCAPE '\\'",
                       -1, &statement, nullptr);
    sqlite3_bind_text(statement, 1, pattern.c_str(), -1, SQLITE_TRANSIENT);
    std::size_t bytes = 0;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        // Asking for each column's length visits every value of the row; the sum itself is not
        // reported.
        for (int column = 0; column < sqlite3_column_count(statement); ++column)
            bytes += static_cast<std::size_t>(sqlite3_column_bytes(statement, column));
    }
    sqlite3_finalize(statement);
    Q_UNUSED(bytes);
    return bench::msSince(timer);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    // Declared before the database, so it is destroyed after it and the folder is removed only
    // once the database object is gone.
    QTemporaryDir folder;
    MyDatabase database(folder.path());
    // Only the wait matters here, not the customers read: it lets the store finish a query on its
    // file before seed() opens that file by itself.
    database.getCustomers().waitForFinished();
    QElapsedTimer seeding;
    seeding.start();
    seed(database.filePath());
    bench::report("storing 100 000 customers (one transaction)",
                  QStringLiteral("%1 s").arg(static_cast<double>(seeding.elapsed()) / 1000.0));

    QElapsedTimer indexing;
    indexing.start();
    // Built only after seeding, with the clock already running, so the figure includes the
    // constructor and the wait for the first completed list.
    CustomerBlock block(database);
    spinUntil([&] { return block.completed(); });
    bench::report("first list, indexing the 100 000 customers stored behind the store's back",
                  QStringLiteral("%1 s").arg(static_cast<double>(indexing.elapsed()) / 1000.0));
    sqlite3* direct = nullptr;
    sqlite3_open_v2(database.filePath().toUtf8().constData(), &direct, SQLITE_OPEN_READONLY, nullptr);

    // The words of stored customers, and keystrokes they never type: common trigrams never in that
    // order ("Street Harbour", "Hopper Grace"), texts found nowhere, short digits no phone holds.
    const std::vector<QString> typed = {QStringLiteral("Grace Hopper 4217"), QStringLiteral("+1 555 04"),
                                        QStringLiteral("Harbour"),           QStringLiteral("Zelda"),
                                        QStringLiteral("Street Harbour"),    QStringLiteral("Hopper Grace"),
                                        QStringLiteral("Row Byron 12"),      QStringLiteral("-9")};
    std::vector<double> till;
    std::vector<double> plain;
    std::vector<double> scan;
    // One connection for all samples, separate from the store's own.
    Connection pageConnection(database.filePath().toStdString());
    for (int round = 0; round < 3; ++round) {
        for (const QString& word : typed) {
            // Each prefix stands for one keystroke: "Zelda" is searched as "Z", "Ze" and so on.
            // The eight texts have 78 characters together, so three rounds give 234 samples in
            // each series.
            for (qsizetype length = 1; length <= word.size(); ++length) {
                const QString text = word.left(length);
                bool published = false;
                // Connected before the search starts, so a list published during the call itself
                // is noticed too.
                const QMetaObject::Connection told =
                    QObject::connect(&block, &CustomerBlock::published, [&] { published = true; });
                QElapsedTimer timer;
                timer.start();
                block.getCustomerBySearch(text);
                spinUntil([&] { return published; });
                till.push_back(bench::msSince(timer));
                // The lambda refers to the flag of this pass. Left connected, it would write to a
                // variable that no longer exists when a later keystroke publishes.
                QObject::disconnect(told);
                // The same text goes to the page query and to the full scan right after the till,
                // so the three series line up keystroke by keystroke.
                plain.push_back(directPageMs(pageConnection, text.toStdString()));
                scan.push_back(fullScanMs(direct, "%" + text.toStdString() + "%"));
            }
        }
    }
    sqlite3_close(direct);
    // Each figure is formatted with two decimals; the percentile 1.0 is the slowest sample.
    const auto figures = [](const std::vector<double>& samples) {
        return QStringLiteral("%1 ms / %2 ms / %3 ms")
            .arg(bench::percentile(samples, 0.5), 0, 'f', 2)
            .arg(bench::percentile(samples, 0.95), 0, 'f', 2)
            .arg(bench::percentile(samples, 1.0), 0, 'f', 2);
    };
    bench::report("customer search per keystroke, till: median / p95 / worst",
                  figures(till) + QStringLiteral(" (%1 keystrokes)").arg(till.size()));
    bench::report("customer search per keystroke, same page query on the file", figures(plain));
    bench::report("customer search per keystroke, full scan of every match", figures(scan));
    return 0;
}
