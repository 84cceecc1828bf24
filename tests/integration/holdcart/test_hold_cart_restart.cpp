/*
 * Tests that held carts survive a restart by having the test program start itself again as a child
 * process for each step. The test slot passes a step name and the shared temporary folder to the
 * child, and runChild waits for the stores to load, prints what it found, performs the step and
 * drains the database before exiting. The parent then compares the child's first output line and
 * reads the SQLite file itself through query. The steps depend on their order, since each one
 * starts from what the previous process left on disk.
 */
#include <QCoreApplication>
#include <QDateTime>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

#include <cstdio>
#include <string>

#include <qcoro/qcorotask.h>

#include "models/common/json_fields.h"
#include "sample_product.h"
#include "screens/dashboard/selling_actions.h"
#include "screens/holdCart/hold_cart_details_state.h"
#include "state/cart_count_notifier.h"
#include "state/hold_cart_provider.h"
#include "storage/SharedPref/my_shared_pref.h"
#include "storage/database/my_database.h"
#include "utils/app_settings.h"

namespace {

// A line as the keypad leaves it: three units, 10 % off, the price edited to 7.5.
ProductRef editedLine(std::int64_t id)
{
    ProductRef line = sampleProductRef(id);
    line->unit_count = 3;
    line->discount = "10";
    line->unit_price = "7.5";
    // 7.5 × 1.15 = 8.625. The table checks below read only unit_price, so this value shows up in
    // none of the expected strings.
    line->price_tax_inclusive = "8.625";
    return line;
}

Customer customerNamed(const char* name)
{
    Customer customer;
    customer.id = 70;
    customer.name = name;
    return customer;
}

// What a till that has just started shows: the cart's lines and the held carts' customers.
void printState(const char* when)
{
    // Each name is followed by a semicolon, so one cart for Ada prints "held=Ada;" and an empty
    // list prints "held=". A cart without a customer prints "-", while a customer without a name
    // leaves nothing before the semicolon.
    QString held;
    for (const StoredHoldCart& stored : HoldCartProvider::instance().holdCarts())
        held += QString::fromStdString(stored.cart.customer ? stored.cart.customer->name.value_or("") : "-") + ';';
    std::printf("%s lines=%d held=%s\n", when, CartCountNotifier::instance().count(), qPrintable(held));
    // The parent reads stdout through a pipe, where output is buffered in blocks; flushing keeps
    // the line available even if the process later dies.
    std::fflush(stdout);
}

// One step of the till's work in a process of its own; the store is drained before it ends.
int runChild(const QString& step, const QString& dataDir)
{
    // The settings must be current before the preferences and the two singletons are first used,
    // because they carry the data folder this step shares with the others.
    AppSettings settings;
    settings.serverUrl = QStringLiteral("http://127.0.0.1:9");
    settings.apiCredential = QStringLiteral("Y3StXFImcEloeH==");
    settings.dataDir = dataDir;
    AppSettings::setCurrent(settings);
    QCoro::waitFor(MySharedPref().load());

    CartCountNotifier& cart = CartCountNotifier::instance();
    HoldCartProvider& held = HoldCartProvider::instance();
    // Both stores report loading through a flag, and qWaitFor keeps the event loop turning
    // meanwhile. Printing earlier could show zero lines for a cart that is merely not loaded yet.
    // Exit code 3 tells a load timeout from a failed step, which gives 1.
    if (!QTest::qWaitFor([&] { return cart.loaded() && held.loaded(); }, 10000))
        return 3;
    printState("started");

    bool ok = true;
    if (step == "hold") {
        cart.addToCart(editedLine(1), true);
        cart.addToCart(editedLine(2), true);
        cart.setCustomer(customerNamed("Ada"));
        auto stored = SellingActions::instance().hold(QDateTime::currentDateTime());
        // The result is read only once the operation has finished; after a timeout the && stops
        // short of it, so the step fails instead of blocking.
        ok = QTest::qWaitFor([&] { return stored.isFinished(); }, 10000) && stored.result() > 0;
    } else if (step == "resume") {
        // Bob's unsold line makes the resume a swap: Ada's lines have to enter the cart while
        // Bob's take their place on the held list.
        cart.addToCart(sampleProductRef(5), false);
        cart.setCustomer(customerNamed("Bob"));
        HoldCartDetailsState details;
        auto resumed = details.resume();
        ok = QTest::qWaitFor([&] { return resumed.isFinished(); }, 10000) && resumed.result();
        // The list is read again after the resume: Bob's cart is on it.
        ok = ok && QTest::qWaitFor([&] { return held.count() == 1 && held.holdCarts().front().cart.customer; }, 10000);
    } else if (step == "delete") {
        held.removeCurrentCartHold();
    }
    // The rows are ignored; only the waiting matters. Nothing above waits for the removal in the
    // delete step, so without this the process could exit with that write still pending.
    MyDatabase::db().getHoldCarts().waitForFinished();
    printState(ok ? "done" : "failed");
    return ok ? 0 : 1;
}

// Gives one array per row, with columns in SELECT order: integers as numbers, the rest as text. A
// file that cannot be opened gives an empty array, and so does SQL that does not prepare, since
// the statement then stays null.
json::Json query(const QString& dataDir, const char* sql)
{
    sqlite3* db = nullptr;
    const QByteArray file = (dataDir + "/velt_pos_database.db").toUtf8();
    json::Json rows = json::Json::array();
    if (sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // SQLite usually hands out a handle even when opening fails, and it still has to be
        // closed.
        sqlite3_close(db);
        return rows;
    }
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    while (statement && sqlite3_step(statement) == SQLITE_ROW) {
        json::Json row = json::Json::array();
        for (int i = 0; i < sqlite3_column_count(statement); ++i)
            row.push_back(sqlite3_column_type(statement, i) == SQLITE_INTEGER
                              ? json::Json(sqlite3_column_int64(statement, i))
                              : json::Json(reinterpret_cast<const char*>(sqlite3_column_text(statement, i))));
        rows.push_back(row);
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return rows;
}

// The cart table's lines as "id:quantity:discount:price".
QStringList cartLines(const QString& dataDir)
{
    QStringList lines;
    for (const auto& row : query(dataDir, "SELECT id, unit_count, discount, unit_price FROM cart ORDER BY id"))
        lines << QStringLiteral("%1:%2:%3:%4")
                     .arg(row[0].get<std::int64_t>())
                     .arg(row[1].get<std::int64_t>())
                     .arg(QString::fromStdString(row[2].get<std::string>()))
                     .arg(QString::fromStdString(row[3].get<std::string>()));
    return lines;
}

// Each held cart's customer and lines as "name|id:quantity:discount:price,...".
QStringList heldCarts(const QString& dataDir)
{
    QStringList carts;
    for (const auto& row : query(dataDir, "SELECT holdModelList FROM hold_cart ORDER BY id")) {
        // The column holds the whole cart as JSON text, so it is parsed a second time here to
        // reach the customer and the products.
        const json::Json cart = json::parse(row[0].get<std::string>());
        QStringList lines;
        // A discount that is not a string leaves its place empty, which is how an undiscounted
        // line becomes "5:1::10".
        for (const auto& line : cart["products"])
            lines << QStringLiteral("%1:%2:%3:%4")
                         .arg(line["id"].get<std::int64_t>())
                         .arg(line["unit_count"].get<std::int64_t>())
                         .arg(line["discount"].is_string() ? QString::fromStdString(line["discount"].get<std::string>()) : QString())
                         .arg(QString::fromStdString(line["unit_price"].get<std::string>()));
        carts << QString::fromStdString(cart["customer"]["name"].get<std::string>()) + '|' + lines.join(',');
    }
    return carts;
}

} // namespace

// Holding, resuming and deleting, each in a new process on the same data folder: what one till
// stored is what the next one lists and sells.
class TestHoldCartRestart : public QObject {
    Q_OBJECT

    QTemporaryDir dataDir;

    // Runs one step; gives what the fresh till showed at its start.
    QByteArray run(const char* step)
    {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--child"), QString::fromLatin1(step), dataDir.path()});
        // The limit is well above the child's own ten-second waits, so a stuck step normally
        // reports its own exit code first. The returned "failed" matches no expected line, which
        // makes the caller's comparison fail.
        if (!child.waitForFinished(60000) || child.exitCode() != 0) {
            qWarning().noquote() << step << child.readAllStandardOutput() << child.readAllStandardError();
            return "failed";
        }
        // Only the first line is used, the state before the step; the closing line appears only in
        // the warning for a failed child.
        return child.readAllStandardOutput().split('\n').front();
    }

private slots:
    void holdResumeDeleteAcrossRestarts()
    {
        QCOMPARE(run("hold"), QByteArray("started lines=0 held="));
        QCOMPARE(cartLines(dataDir.path()), QStringList());
        QCOMPARE(heldCarts(dataDir.path()), QStringList{"Ada|1:3:10:7.5,2:3:10:7.5"});

        QCOMPARE(run("resume"), QByteArray("started lines=0 held=Ada;"));
        // Ada's lines are back with quantity, discount and edited price intact, not reset to the
        // product's own values.
        QCOMPARE(cartLines(dataDir.path()), (QStringList{"1:3:10:7.5", "2:3:10:7.5"}));
        QCOMPARE(heldCarts(dataDir.path()), QStringList{"Bob|5:1::10"});

        QCOMPARE(run("delete"), QByteArray("started lines=2 held=Bob;"));
        QCOMPARE(heldCarts(dataDir.path()), QStringList());

        // No branch in runChild matches "look", so this child only loads and reports. It shows
        // that deleting Bob's held cart left the two lines being sold untouched.
        QCOMPARE(run("look"), QByteArray("started lines=2 held="));
        QCOMPARE(cartLines(dataDir.path()), (QStringList{"1:3:10:7.5", "2:3:10:7.5"}));
    }
};

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Just this exact form selects the child role; other arguments, such as Qt Test's own options,
    // go on to qExec.
    if (argc == 4 && QByteArray(argv[1]) == "--child")
        return runChild(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    TestHoldCartRestart test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_hold_cart_restart.moc"
