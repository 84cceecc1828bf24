/*
 * Runs its own executable again as a child that makes one sale and is stopped at a named point,
 * then inspects the database the child left behind. The parent passes the point in an environment
 * variable and the data directory as an argument; main() tells the two roles apart. The child goes
 * through the application's own classes, while the parent reads the file with plain SQLite, so its
 * findings do not depend on the code under test.
 */
#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

#include <cstdio>

#include <qcoro/qcorotask.h>

#include "screens/paymentSelection/payment_block.h"
#include "state/cart_count_notifier.h"
#include "state/order_uploader.h"
#include "state/payment_provider.h"
#include "state/user_provider.h"
#include "storage/SharedPref/my_shared_pref.h"
#include "storage/database/my_database.h"
#include "utils/abort_point.h"
#include "utils/app_settings.h"

namespace {

constexpr int kLines = 3;

// The child: fills a cart of three lines, then sells them to a server that refuses the connection,
// and says "done".
int runChild(const QString& dataDir)
{
    // The settings come before the first use of the preferences, the cart or the store, so that
    // these work in the directory the parent chose.
    AppSettings settings;
    settings.serverUrl = QStringLiteral("http://127.0.0.1:9");
    settings.apiCredential = QStringLiteral("Y3StXFImcEloeH==");
    settings.dataDir = dataDir;
    AppSettings::setCurrent(settings);
    QCoro::waitFor(MySharedPref().load());

    CartCountNotifier& cart = CartCountNotifier::instance();
    // The non-zero returns here and below mark a failed preparation, which the parent notices by
    // comparing the exit code.
    if (!QTest::qWaitFor([&] { return cart.loaded(); }, 10000))
        return 3;
    // Distinct ids keep the products on three separate lines; a repeated id would only raise a
    // quantity.
    for (int id = 1; id <= kLines; ++id) {
        auto line = std::make_shared<Product>();
        line->id = id;
        line->unit_price = "10";
        line->price_tax_inclusive = "12";
        cart.addToCart(line, false);
    }
    cart.setCustomer(Customer::fromJson({{"id", 5}, {"name", "Ada"}}));
    // The lines must be in the database before the sale starts, or a stop at an early point would
    // have no stored cart to show.
    if (MyDatabase::db().getCartProducts().result().size() != kLines)
        return 2;

    auto cash = std::make_shared<Payment>(Payment::fromJson({{"id", 1}, {"name", "Cash"}, {"type", "cash"}}));
    PaymentProvider::instance().addPayment(cash);
    // The total is 3 x 12 = 36 with tax, and 40 is handed over.
    PaymentProvider::instance().updateReturn(0, cash, 36.0, "40");

    PaymentBlock bloc(MyDatabase::db(), OrderUploader::instance());
    const auto order = QCoro::waitFor(bloc.orderSyncWithServer(
        cart, cart.customer(), PaymentProvider::instance(), 0, UserProvider::instance()));
    std::printf(order ? "done\n" : "failed\n");
    std::fflush(stdout);
    // Zero even when the sale failed; the parent tells that apart by the missing "done".
    return 0;
}

// Returns the first column of the first row, as a number if SQLite stores an integer there and as
// text otherwise. With no row, or when the statement does not prepare, the result is a null Json.
json::Json count(sqlite3* db, const char* sql)
{
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    json::Json value;
    if (statement && sqlite3_step(statement) == SQLITE_ROW)
        value = sqlite3_column_type(statement, 0) == SQLITE_INTEGER
                    ? json::Json(sqlite3_column_int64(statement, 0))
                    : json::Json(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    // Does nothing for the null statement left by a failed prepare.
    sqlite3_finalize(statement);
    return value;
}

} // namespace

// A till stopped dead at any point of a sale keeps the sale exactly once: in the cart or as an order.
class TestSaleCrash : public QObject {
    Q_OBJECT

private slots:
    void stoppedAtEachPointKeepsTheSaleOnce_data()
    {
        QTest::addColumn<QString>("point");
        QTest::addColumn<std::int64_t>("lines");
        QTest::addColumn<std::int64_t>("orders");
        QTest::addColumn<QString>("status");
        // The expected values come in two shapes only: three cart lines with no order, or no lines
        // with one order. Anything else would mean a sale lost or doubled.
        QTest::newRow("order built") << "saleBuilt" << std::int64_t(kLines) << std::int64_t(0) << QString();
        // Inside the transaction that stores the order and empties the cart, before it commits.
        QTest::newRow("order being stored") << "saleStoring" << std::int64_t(kLines) << std::int64_t(0) << QString();
        // From here on the transaction has committed, so a stop can no longer bring the cart back.
        QTest::newRow("order stored") << "saleStored" << std::int64_t(0) << std::int64_t(1) << "unsync";
        // The connection is refused, so what comes back is a failure and the order stays "unsync",
        // just as in the run that is not stopped.
        QTest::newRow("upload answered") << "saleAnswered" << std::int64_t(0) << std::int64_t(1) << "unsync";
        QTest::newRow("not stopped") << QString() << std::int64_t(0) << std::int64_t(1) << "unsync";
    }

    void stoppedAtEachPointKeepsTheSaleOnce()
    {
        QFETCH(QString, point);
        QFETCH(std::int64_t, lines);
        QFETCH(std::int64_t, orders);
        QFETCH(QString, status);
        // Declared before the process, so on an early return the child is killed before its
        // directory is removed.
        QTemporaryDir dataDir;
        QProcess child;
        // Starts from the parent's environment, so the child still finds its libraries and
        // plugins.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("POS_TEST_ABORT_AT"), point);
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), dataDir.path()});
        QVERIFY(child.waitForFinished(60000));
        const QByteArray said = child.readAllStandardOutput();
        // A stop point leaves with an exit code, so a crash here is a different failure; the
        // child's error output is shown with it.
        QVERIFY2(child.exitStatus() == QProcess::NormalExit, child.readAllStandardError().constData());
        // Stopped where it was told, or, told nothing, through to the end.
        QCOMPARE(child.exitCode(), point.isEmpty() ? 0 : abortpoint::kExitCode);
        QCOMPARE(said.contains("done"), point.isEmpty());

        sqlite3* db = nullptr;
        const QByteArray file = (dataDir.path() + "/velt_pos_database.db").toUtf8();
        // Without the create flag a missing file is an error instead of a new empty database.
        // Write access lets SQLite roll back or recover a journal that the stopped child left.
        QCOMPARE(sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        const auto kept = count(db, "SELECT COUNT(*) FROM cart").get<std::int64_t>();
        const auto made = count(db, "SELECT COUNT(*) FROM orders").get<std::int64_t>();
        const json::Json state = count(db, "SELECT status FROM orders");
        const auto integrity = count(db, "PRAGMA integrity_check").get<std::string>();
        // Closed ahead of the comparisons, because the first one that fails returns from the
        // function.
        sqlite3_close(db);
        QCOMPARE(integrity, std::string("ok"));
        QCOMPARE(kept, lines);
        QCOMPARE(made, orders);
        // With no order there is no status row, and the null Json is compared as an empty string.
        QCOMPARE(state.is_string() ? QString::fromStdString(state.get<std::string>()) : QString(), status);
    }
};

int main(int argc, char** argv)
{
    // Decided before QtTest sees the arguments, since it would not know "--child".
    if (argc == 3 && QByteArray(argv[1]) == "--child") {
        QCoreApplication app(argc, argv);
        return runChild(QString::fromLocal8Bit(argv[2]));
    }
    QCoreApplication app(argc, argv);
    TestSaleCrash test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_sale_crash.moc"
