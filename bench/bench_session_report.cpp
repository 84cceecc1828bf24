// The end-of-day report of a session of 10 000 orders, in a store that also holds 40 000 orders of
// earlier sessions: reading the session's orders, the figures, the lines, the PDF document and the
// receipt printer's bytes. Next to it, the floor any report pays: the same rows read straight from
// the file and their JSON parsed, on one thread as the till's database thread does.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <sqlite3.h>


#include <string>
#include <vector>

#include "bench_support.h"
#include "models/common/json_fields.h"
#include "screens/report/report_document.h"
#include "screens/report/session_report.h"
#include "storage/database/my_database.h"
#include "storage/database/schema.h"

namespace {

constexpr int kSessionOrders = 10000;
// A multiple of 500, so the earlier orders fill sessions 1 to 80 exactly and the reported session
// is 40000 / 500 + 1 = 81. With 40100, the last hundred earlier orders would also land in session
// 81 and the size check in reportOnce would stop the run.
constexpr int kEarlierOrders = 40000;
// Earlier sessions hold 500 orders each, numbered from 1; the session reported comes after them.
constexpr std::int64_t kSession = kEarlierOrders / 500 + 1;
constexpr int kRounds = 15;

// Builds the JSON text of one order. The amounts agree with each other: three lines of 26.13 make
// the 78.39 total, and 80.0 paid leaves 1.61 to return. Some amounts are texts and others numbers,
// so a reader has to accept both.
std::string content(std::int64_t session, int order)
{
    json::Json lines = json::Json::array();
    for (int line = 0; line < 3; ++line)
        lines.push_back({{"display_name", "Product of the shelf " + std::to_string(line)},
                         {"product_id", 1000 + line},
                         {"price_unit", "12.5"},
                         {"price_subtotal", 23.75},
                         {"price_subtotal_incl", 26.13},
                         {"qty", 2},
                         {"discount", line == 0 ? 5.0 : 0.0},
                         {"discountAmount", line == 0 ? 1.25 : 0.0}});
    // Payment ids cycle through 1, 2 and 3, the ids main gives its payment methods; order 40000
    // gets 1 + 40000 % 3 = 2.
    const json::Json payments = json::Json::array({{{"amount", 80.0}, {"payment_id", 1 + order % 3}}});
    const json::Json header{{"payment_ids", payments},
                            {"payment_method_id", payments},
                            {"username", "3"},
                            {"lines", lines},
                            {"id", "00070-001-" + std::to_string(order)},
                            {"name", "Order 00070-001-" + std::to_string(order)},
                            {"amount_paid", 80.0},
                            {"amount_total", "78.39"},
                            {"creation_date", "2026-03-02 10:15:00"},
                            {"amount_return", 1.61}};
    return json::toText({{"config_id", "1"},
                         {"session_id", session},
                         {"orders", json::Json::array({header})},
                         {"customer", {{"id", 41}, {"name", "Ada Lovelace"}, {"phone", "+1 555 0100"}}},
                         {"sync_status", order % 20 == 0 ? "unsync" : "sync"}});
}

// Fills the orders table through a connection of its own. The file and its table must already
// exist: the open flags do not create a file, so main lets MyDatabase make it first.
void seed(const QString& file)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    // One transaction around all 50 000 inserts; otherwise each insert would be committed to disk
    // on its own.
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO orders (name,creation_date,status,content) VALUES (?, ?, ?, ?)", -1,
                       &insert, nullptr);
    for (int order = 0; order < kEarlierOrders + kSessionOrders; ++order) {
        // Orders 0 to 499 go to session 1 and 39500 to 39999 to session 80. The insert has no
        // session column, so the number reaches the table only inside the content.
        const std::int64_t session = order < kEarlierOrders ? 1 + order / 500 : kSession;
        const std::string name = "Order " + std::to_string(order);
        const std::string text = content(session, order);
        // SQLite takes its own copy, because the bound strings end with this pass of the loop
        // while the statement lives on.
        sqlite3_bind_text(insert, 1, name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int64(insert, 2, 1772438700000000 + order);
        // The same test as in content(), so the column and the JSON agree: one order in twenty is
        // unsynchronised, 500 of them in the reported session.
        sqlite3_bind_text(insert, 3, order % 20 == 0 ? "unsync" : "sync", -1, SQLITE_STATIC);
        sqlite3_bind_text(insert, 4, text.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_step(insert);
        // A stepped statement must be reset before it can take new values.
        sqlite3_reset(insert);
    }
    // Finalized before the close, since sqlite3_close refuses a connection that still has
    // statements.
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// The floor: the session's rows straight from the file, each content parsed.
double floorMs(const QString& file)
{
    // Started before the open, so the floor also includes opening the file, preparing the query
    // and closing.
    QElapsedTimer timer;
    timer.start();
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* query = nullptr;
    // The session expression is joined into the text because a parameter can stand only for a
    // value; the session number itself is bound.
    const std::string sql =
        std::string("SELECT status, content FROM orders WHERE ") + schema::kOrderSession + " = ?1 ORDER BY id";
    sqlite3_prepare_v2(db, sql.c_str(), -1, &query, nullptr);
    sqlite3_bind_int64(query, 1, kSession);
    std::size_t parsed = 0;
    while (sqlite3_step(query) == SQLITE_ROW)
        parsed += json::parse(reinterpret_cast<const char*>(sqlite3_column_text(query, 1))).size();
    sqlite3_finalize(query);
    sqlite3_close(db);
    Q_UNUSED(parsed);
    return bench::msSince(timer);
}

// Milliseconds spent in each step of one report; the four steps add up to total.
struct Phases {
    double read = 0, figures = 0, pdf = 0, escPos = 0, total = 0;
};

// Runs one whole report on a single timer. Each phase is the time elapsed so far less the phases
// before it.
Phases reportOnce(MyDatabase& db, const std::vector<Payment>& methods)
{
    Phases phases;
    QElapsedTimer timer;
    timer.start();
    ReportInputs inputs;
    inputs.session = kSession;
    inputs.shop = QStringLiteral("Main Street");
    inputs.agentId = 3;
    inputs.agentName = QStringLiteral("Ana");
    inputs.methods = methods;
    inputs.counted = 1200.0;
    // result() waits for the answer, so the read phase includes the wait as well as the work.
    inputs.orders = db.getSessionOrders(kSession).result();
    phases.read = bench::msSince(timer);
    // The key function returns its key unchanged, so no translation lookup is timed.
    const std::vector<ReportLine> lines = reportLines(
        buildSessionReport(inputs), MoneyPlacement{QStringLiteral("$"), true}, [](const QString& key) { return key; });
    phases.figures = bench::msSince(timer) - phases.read;
    const QByteArray pdf = reportdocument::pdf(lines);
    phases.pdf = bench::msSince(timer) - phases.read - phases.figures;
    const QByteArray bytes = reportdocument::escPos(lines);
    phases.total = bench::msSince(timer);
    // The last phase is what remains of the total: 90 ms in all after 60, 5 and 20 leaves 5.
    phases.escPos = phases.total - phases.read - phases.figures - phases.pdf;
    // Checked after the last timing so it costs the figures nothing. qFatal ends the program, so
    // an incomplete report is never counted as a fast one.
    if (inputs.orders.size() != std::size_t(kSessionOrders) || pdf.isEmpty() || bytes.isEmpty())
        qFatal("the report did not cover the session: %zu orders", inputs.orders.size());
    return phases;
}

QString figure(const std::vector<double>& samples)
{
    return QStringLiteral("median %1 ms, p95 %2 ms")
        .arg(bench::percentile(samples, 0.5), 0, 'f', 1)
        .arg(bench::percentile(samples, 0.95), 0, 'f', 1);
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv); // the PDF writer needs fonts
    QTemporaryDir folder;
    std::vector<Payment> methods;
    for (int id = 1; id <= 3; ++id)
        methods.push_back(Payment::fromJson(
            json::Json{{"id", id}, {"name", "Method " + std::to_string(id)}, {"type", id == 1 ? "cash" : "bank"}}));
    // Declared outside the block because the path is needed after the first store is gone.
    QString file;
    {
        // This store lives only long enough to create the file; it is destroyed at the end of the
        // block, before seed writes through its own connection.
        MyDatabase db(folder.path());
        db.database().waitForFinished();
        file = db.filePath();
    }
    seed(file);
    bench::report("orders in the store / in the session",
                  QStringLiteral("%1 / %2").arg(kEarlierOrders + kSessionOrders).arg(kSessionOrders));

    MyDatabase db(folder.path());
    db.database().waitForFinished();
    // Kept out of the samples, as it may pay for caches that later rounds find filled.
    const Phases first = reportOnce(db, methods);
    bench::report("first report after opening the store", QStringLiteral("%1 ms").arg(first.total, 0, 'f', 1));

    std::vector<double> total, read, figures, pdf, escPos, floor;
    // Report and floor alternate within a round, so a slow spell of the machine weighs on both.
    for (int round = 0; round < kRounds; ++round) {
        const Phases phases = reportOnce(db, methods);
        total.push_back(phases.total);
        read.push_back(phases.read);
        figures.push_back(phases.figures);
        pdf.push_back(phases.pdf);
        escPos.push_back(phases.escPos);
        floor.push_back(floorMs(file));
    }
    // The goal is only part of the label: missing it does not change the exit code.
    bench::report("report, whole (goal under 200 ms)", figure(total));
    bench::report("  reading the session's orders", figure(read));
    bench::report("  figures and lines", figure(figures));
    bench::report("  PDF document", figure(pdf));
    bench::report("  receipt printer bytes", figure(escPos));
    bench::report("baseline: the same rows read and parsed directly", figure(floor));
    return 0;
}
