// The orders tab over 100 000 stored orders (a till that sells all year): opening the tab, switching
// between its two lists, choosing a date range and opening an order's detail, each until what the
// screen shows is ready; next to the same statements run directly on the file, and to reading and
// decoding every stored order, which is what the tab did before.
#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "bench_support.h"
#include "models/common/json_fields.h"
#include "screens/orders/order_detail_state.h"
#include "screens/orders/order_list_model.h"
#include "state/order_provider.h"
#include "storage/database/my_database.h"
#include "utils/app_settings.h"

namespace {

constexpr int kOrders = 100000;
// Each round adds one sample to every series, except the switch between lists, which adds two and
// ends with 60.
constexpr int kRounds = 30;
// A card list shows about this many rows at first.
constexpr int kRowsOnScreen = 20;

// Sales spread over the year before `end`, one in twenty not uploaded.
const QDateTime kEnd(QDate(2026, 12, 1), QTime(0, 0));
// The LL suffix makes the whole product 64-bit: a year is 31 536 000 000 ms, more than a 32-bit
// int can hold.
const std::int64_t kYearMs = 365LL * 24 * 3600 * 1000;

// Spaces the orders evenly: 31 536 000 000 / 100 000 is exactly 315 360 ms, so dividing first
// loses nothing. Order 0 falls a full year before kEnd and the last one 315.36 s before it.
std::int64_t madeAtMs(int order)
{
    return kEnd.toMSecsSinceEpoch() - kYearMs + kYearMs / kOrders * order;
}

// Builds the JSON stored in an order's content column: one order with four lines, wrapped with its
// session and customer. The amounts are fixed and not computed from the lines, so the orders
// differ only in name, date and status and stay nearly equal in size.
std::string content(const std::string& name, const std::string& created, const std::string& status)
{
    json::Json lines = json::Json::array();
    for (int line = 0; line < 4; ++line)
        lines.push_back({{"product_id", 1000 + line},
                         {"display_name", "Product of the shelf " + std::to_string(line)},
                         {"image_url", "https://shop.example/web/image/product.product/" + std::to_string(line)},
                         {"qty", 1 + line},
                         {"price_unit", "12.5"},
                         {"discount", 0},
                         {"tax_ids", json::Json::array({1})},
                         {"price_subtotal", "11.36"},
                         {"price_subtotal_incl", "12.5"}});
    const json::Json order{{"name", name},         {"creation_date", created}, {"amount_paid", 60.0},
                           {"amount_return", 10.0}, {"amount_total", "50.0"},   {"amount_tax", "4.55"},
                           {"lines", lines},
                           {"payment_ids", json::Json::array({{{"payment_method_id", 1}, {"amount", 60.0}}})}};
    return json::toText({{"config_id", "1"},
                         {"session_id", 3},
                         {"orders", json::Json::array({order})},
                         {"customer", {{"id", 41}, {"name", "Ada Lovelace"}, {"street", "12 Harbour Street"},
                                       {"phone", "+1 555 0100"}, {"email", "ada@example.com"}}},
                         {"sync_status", status}});
}

// One transaction straight into the file; the store writes orders one sale at a time.
void seed(const QString& file)
{
    sqlite3* db = nullptr;
    // Without the create flag the open needs an existing file; main() has the store run a query
    // before it calls this.
    sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO orders (name,creation_date,status,content) VALUES (?, ?, ?, ?)", -1,
                       &insert, nullptr);
    for (int order = 0; order < kOrders; ++order) {
        // Starting at 100000 keeps the number at six digits up to 199999, so all names are unique
        // and equally long.
        const std::string name = "kest 0007-012-" + std::to_string(100000 + order);
        const QDateTime made = QDateTime::fromMSecsSinceEpoch(madeAtMs(order));
        // Orders 0, 20, 40 and so on are offline, 5 000 of the 100 000.
        const std::string status = order % 20 == 0 ? "unsync" : "sync";
        const std::string text =
            content(name, made.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString(), status);
        sqlite3_bind_text(insert, 1, name.c_str(), -1, SQLITE_TRANSIENT);
        // The column holds microseconds, hence the factor 1000, while the JSON carries the same
        // moment as local time cut to whole seconds.
        sqlite3_bind_int64(insert, 2, made.toMSecsSinceEpoch() * 1000);
        sqlite3_bind_text(insert, 3, status.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 4, text.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_step(insert);
        // The reset makes the one prepared statement ready for the next order's values.
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// The first cards as the list asks for them.
void readCards(const OrderListModel& model)
{
    // The smaller of the two counts, so a list shorter than a screen, or an empty one, is not read
    // past its end.
    const int rows = std::min(model.rowCount(), kRowsOnScreen);
    for (int row = 0; row < rows; ++row) {
        const QModelIndex index = model.index(row);
        // The values are dropped; the calls are made for the work the model does to produce them.
        model.data(index, OrderListModel::NameRole);
        model.data(index, OrderListModel::DateLineRole);
        model.data(index, OrderListModel::OfflineRole);
    }
}

// Runs `action` and waits, in a sleeping event loop as the till does, until `signal` of `sender`.
template <class Sender, class Signal>
double timedUntil(Sender* sender, Signal signal, const std::function<void()>& action)
{
    // The spy is attached before the action runs, so a signal sent during the action is counted.
    // The check below then skips the wait, which would otherwise look for a second signal. When no
    // signal comes, the wait ends after 30 s and that time becomes the sample.
    QSignalSpy spy(sender, signal);
    QElapsedTimer timer;
    timer.start();
    action();
    if (spy.isEmpty())
        spy.wait(30000);
    return bench::msSince(timer);
}

// Runs one statement from prepare to finalize and visits every column of every row. The values
// fill the placeholders in order, so their number must match; an unbound placeholder counts as
// NULL and a comparison with it selects no row.
double directMs(sqlite3* db, const char* statement, const std::vector<std::int64_t>& values)
{
    QElapsedTimer timer;
    timer.start();
    sqlite3_stmt* query = nullptr;
    sqlite3_prepare_v2(db, statement, -1, &query, nullptr);
    // SQLite counts parameters from 1, the vector from 0.
    for (std::size_t at = 0; at < values.size(); ++at)
        sqlite3_bind_int64(query, static_cast<int>(at) + 1, values[at]);
    std::size_t bytes = 0;
    while (sqlite3_step(query) == SQLITE_ROW) {
        for (int column = 0; column < sqlite3_column_count(query); ++column)
            bytes += static_cast<std::size_t>(sqlite3_column_bytes(query, column));
    }
    sqlite3_finalize(query);
    Q_UNUSED(bytes);
    return bench::msSince(timer);
}

void reportFigure(const char* what, const std::vector<double>& till, const std::vector<double>& direct)
{
    const double tillP95 = bench::percentile(till, 0.95);
    const double directP95 = bench::percentile(direct, 0.95);
    // The last figure is the till's p95 divided by the direct one: 12 ms against 4 ms prints x3.0.
    // Switching lists has only zeros on the direct side, so the ratio is printed as 0 there
    // instead of dividing by zero.
    bench::report(what, QStringLiteral("till %1 / %2 ms, same statements on the file %3 / %4 ms (p95 x%5)")
                            .arg(bench::percentile(till, 0.5), 0, 'f', 1)
                            .arg(tillP95, 0, 'f', 1)
                            .arg(bench::percentile(direct, 0.5), 0, 'f', 1)
                            .arg(directP95, 0, 'f', 1)
                            .arg(directP95 > 0 ? tillP95 / directP95 : 0, 0, 'f', 1));
}

// INDEXED BY makes the statement fail to prepare when orders_listing is missing or cannot serve
// it, instead of letting SQLite choose another plan.
const char* const kListing = "SELECT id, name, creation_date, status FROM orders INDEXED BY orders_listing "
                             "WHERE status IN ('sync', 'unsync')";
// Both ends of the range are included, and the bounds are compared with the microseconds that
// seed() stores.
const char* const kListingOfRange = "SELECT id, name, creation_date, status FROM orders INDEXED BY orders_listing "
                                    "WHERE status IN ('sync', 'unsync') AND creation_date >= ?1 AND "
                                    "creation_date <= ?2";
// Added to both listing figures, the whole list and the date range, as the count that goes with
// them.
const char* const kOfflineCount = "SELECT COUNT(*) AS offline FROM orders WHERE status = 'unsync'";
const char* const kOneOrder = "SELECT * FROM orders WHERE id = ?";

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QTemporaryDir folder;
    AppSettings settings;
    settings.dataDir = folder.path();
    // The temporary folder becomes the current data folder before the first call of
    // MyDatabase::db(), which is given no path of its own.
    AppSettings::setCurrent(settings);
    MyDatabase& database = MyDatabase::db();
    // Lets the store finish a query on its file before seed() opens it directly.
    database.latestOrderTime().waitForFinished();
    QElapsedTimer seeding;
    seeding.start();
    seed(database.filePath());
    bench::report("storing 100 000 orders (one transaction)",
                  QStringLiteral("%1 s").arg(static_cast<double>(seeding.elapsed()) / 1000.0));

    sqlite3* direct = nullptr;
    sqlite3_open_v2(database.filePath().toUtf8().constData(), &direct, SQLITE_OPEN_READONLY, nullptr);
    OrderProvider& provider = OrderProvider::instance();
    OrderListModel model;
    // A fixed seed, so runs built with the same standard library draw the same ranges and orders.
    std::mt19937 random(7);

    std::vector<double> open, openDirect, toggle, toggleDirect, range, rangeDirect, detail, detailDirect;
    for (int round = 0; round < kRounds; ++round) {
        // A sample is the sum of two times: from the fetch to the provider's signal, and reading
        // the first cards from the model.
        open.push_back(timedUntil(&provider, &OrderProvider::shownOrdersChanged, [&] {
                           provider.fetchOrderFromDatabase();
                       }) +
                       [&] {
                           QElapsedTimer cards;
                           cards.start();
                           readCards(model);
                           return bench::msSince(cards);
                       }());
        openDirect.push_back(directMs(direct, kListing, {}) + directMs(direct, kOfflineCount, {}));

        // Ending on false leaves the same list selected for the range and detail steps of every
        // round.
        for (const bool offline : {true, false}) {
            QElapsedTimer timer;
            timer.start();
            // No signal is awaited here: the switch and the reading of the cards are timed as
            // direct calls.
            provider.setOfflineSelect(offline);
            readCards(model);
            toggle.push_back(bench::msSince(timer));
        }
        // The tab keeps what it read: switching runs no statement.
        toggleDirect.push_back(0);

        // A range starts 30 to 360 days before kEnd and lasts up to 30 days more. The latest start
        // with the longest range ends on kEnd's own date, so every range begins inside the seeded
        // year.
        const QDate start = kEnd.date().addDays(-std::uniform_int_distribution<int>(30, 360)(random));
        const QDate end = start.addDays(std::uniform_int_distribution<int>(0, 30)(random));
        range.push_back(timedUntil(&provider, &OrderProvider::shownOrdersChanged,
                                   [&] { provider.chooseDateRange(start, end); }));
        // The provider's own conversion from days to bounds is used, so the direct statement
        // covers the same orders as the till's list.
        const OrderProvider::DayRange days = OrderProvider::dayRange(start, end);
        rangeDirect.push_back(directMs(direct, kListingOfRange, {days.from, days.to}) +
                              directMs(direct, kOfflineCount, {}));

        // Back to all orders before one is picked for its detail. The wait keeps this reload out
        // of the timed figures; the spy sees only signals sent after clearDateRange() has
        // returned.
        provider.clearDateRange();
        QSignalSpy reloaded(&provider, &OrderProvider::shownOrdersChanged);
        reloaded.wait(30000);
        // A new state each round, so no order opened earlier is still held when the index is set.
        OrderDetailState state;
        // The upper bound is inclusive, hence the - 1; the list must not be empty, or the range
        // would be invalid.
        const int index = std::uniform_int_distribution<int>(0, provider.count() - 1)(random);
        detail.push_back(timedUntil(&state, &OrderDetailState::changed, [&] { state.setIndex(index); }) + [&] {
            QElapsedTimer shown;
            shown.start();
            // These getters are called for their cost alone, as the values the detail screen
            // shows.
            state.orderName();
            state.creationDate();
            state.customerName();
            state.amountPaid();
            state.totalAmount();
            state.lines();
            return bench::msSince(shown);
        }());
        // The row id of the order just opened, so both sides read the same record.
        detailDirect.push_back(directMs(direct, kOneOrder, {provider.shownOrder(index)->rowId}));
    }
    reportFigure("opening the tab (all orders, first cards): median / p95", open, openDirect);
    reportFigure("switching online/offline (first cards): median / p95", toggle, toggleDirect);
    reportFigure("choosing a date range: median / p95", range, rangeDirect);
    reportFigure("opening a detail: median / p95", detail, detailDirect);

    std::vector<double> everything;
    for (int round = 0; round < 3; ++round) {
        QElapsedTimer timer;
        timer.start();
        // Three full reads; the median reported below is the middle one.
        database.getOrders().waitForFinished();
        everything.push_back(bench::msSince(timer));
    }
    bench::report("reading and decoding every stored order, as the tab did before: median",
                  QStringLiteral("%1 ms").arg(bench::percentile(everything, 0.5), 0, 'f', 0));
    sqlite3_close(direct);
    return 0;
}
