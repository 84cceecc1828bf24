#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

#include "demo_server.h"
#include "till_driver.h"

namespace {

constexpr const char* kCredential = "ZTJlLWNyZWRlbnRpYWwtMDE=";

// The row the till keeps of each order: its name, upload state and content.
struct StoredRow {
    QString name;
    QString status;
    QByteArray content;
};

std::vector<StoredRow> storedOrders(const QString& file)
{
    std::vector<StoredRow> rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, "SELECT name, status, content FROM orders ORDER BY id", -1, &statement, nullptr);
        while (statement && sqlite3_step(statement) == SQLITE_ROW)
            rows.push_back({QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))),
                            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 1))),
                            QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(statement, 2)))});
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return rows;
}

} // namespace

// posdesk as a cashier starts it, with the real application beside it, against the demo back office.
class TestRealSale : public QObject {
    Q_OBJECT

    std::unique_ptr<demo::DemoServer> server;
    std::unique_ptr<TillDriver> till;
    QTemporaryDir home;
    QProcess posdesk;

    void startTill()
    {
        // The previous driver goes first: closing, it removes the socket file of its name.
        till.reset();
        till = std::make_unique<TillDriver>(QStringLiteral("velt-e2e-%1").arg(QCoreApplication::applicationPid()));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("QT_QUICK_BACKEND", "software");
        environment.insert("HOME", home.path());
        environment.insert("XDG_CONFIG_HOME", home.filePath("config"));
        environment.insert("XDG_RUNTIME_DIR", home.filePath("runtime"));
        environment.insert("POS_API_CREDENTIAL", kCredential);
        environment.insert("POS_TEST_DRIVER", till->serverName());
        for (const char* unset : {"POS_SERVER_URL", "POS_DATA_DIR", "POS_RECEIPT_PRINTER", "POS_BUILT_IN_RECEIPT_PRINTER"})
            environment.remove(unset);
        posdesk.setProcessEnvironment(environment);
        posdesk.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        posdesk.start(home.filePath("install/posdesk"),
                      {"--server-url", server->baseUrl(), "--data-dir", home.filePath("till")});
        QVERIFY(posdesk.waitForStarted());
    }

    // Closing the window ends the program normally, its stores written.
    void closeTill()
    {
        QCOMPARE(till->ask("close"), QString("ok"));
        QVERIFY(posdesk.waitForFinished(60000));
        QCOMPARE(posdesk.exitStatus(), QProcess::NormalExit);
        QCOMPARE(posdesk.exitCode(), 0);
    }

    void waitForPage(const char* name)
    {
        QTRY_COMPARE_WITH_TIMEOUT(till->page(), QString::fromLatin1(name), 30000);
        // A page takes taps once its entrance is over; the stack is busy until then.
        QTRY_COMPARE_WITH_TIMEOUT(till->ask("busy"), QString("0"), 10000);
    }

    void tap(const char* name)
    {
        QTRY_VERIFY2_WITH_TIMEOUT(till->shown(name), name, 30000);
        QCOMPARE(till->ask(QStringLiteral("click ") + name), QString("ok"));
    }

    void typeInto(const char* field, const char* text)
    {
        tap(field);
        QCOMPARE(till->ask(QStringLiteral("type ") + text), QString("ok"));
        QTRY_COMPARE(till->text(field), QString::fromLatin1(text));
    }

    // From the dashboard's grid to the confirmation: the first customer, cash 100.
    void payWithCash()
    {
        tap("customerButton");
        waitForPage("customerSelectionPage");
        tap("customerRow_0");
        tap("customerDoneButton");
        waitForPage("dashboardPage");
        tap("paymentButton");
        waitForPage("paymentSelectionPage");
        tap("paymentMethodTitle_0");
        typeInto("paymentAmount_0", "100");
        tap("makePaymentButton");
        waitForPage("orderConfirmPage");
    }

    // Every order upload the back office saw, taken or not, in order.
    std::vector<std::string> uploadedBodies() const
    {
        std::vector<std::string> bodies;
        const demo::Json recorded = server->state().recorder.requestsJson();
        for (const auto& request : recorded["requests"])
            if (request["target"] == "/kestrun/pos/sync/orders")
                bodies.push_back(request["body"].get<std::string>());
        return bodies;
    }

private slots:
    void initTestCase()
    {
        demo::DemoOptions options;
        options.apiCredential = kCredential;
        server = std::make_unique<demo::DemoServer>(options);
        QVERIFY(server->listen(0));
        QVERIFY(QDir(home.path()).mkpath("install/data") && QDir(home.path()).mkpath("runtime"));
        QFile::setPermissions(home.filePath("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(QFile::copy(POSDESK_PATH, home.filePath("install/posdesk")));
        QVERIFY(QFile::link(APP_LIBRARY_PATH, home.filePath("install/data/app.so")));
    }

    void cleanup()
    {
        if (posdesk.state() != QProcess::NotRunning) {
            posdesk.kill();
            posdesk.waitForFinished();
        }
    }

    // Sign in, open the shop and count its opening cash, two products with 10 % off the second, a
    // customer, cash: the back office has the order, and the till keeps it as uploaded.
    void sellsFromSignInToTheStoredOrder()
    {
        startTill();
        waitForPage("loginPage");
        typeInto("loginNameField", "demo");
        typeInto("passwordField", "demo");
        tap("loginButton");

        waitForPage("shopSelectionPage");
        tap("resumeButton_0");
        waitForPage("dashboardPage");
        tap("openSessionButton");
        // Until the last dialog has finished closing, it takes the taps meant for the grid.
        QTRY_COMPARE_WITH_TIMEOUT(till->ask("dialogs"), QString("0"), 20000);

        // The window is wider than high: the cart stands beside the grid.
        tap("productTile_0");
        QTRY_VERIFY(till->shown("cartLine_0"));
        tap("productTile_1");
        QTRY_VERIFY(till->shown("cartLine_1"));
        tap("mode_disc");
        tap("key_1");
        tap("key_0");
        QTRY_COMPARE(till->text("cartLineDiscount_1"), QString("with 10%"));
        payWithCash();
        closeTill();

        QCOMPARE(server->state().recorder.orders().size(), std::size_t(1));
        const std::string body = uploadedBodies().at(0);
        const demo::Json order = demo::Json::parse(body)["orders"][0];
        QVERIFY2(order["lines"].size() == 2, body.c_str());
        // The grid lists the catalogue by id: products 1 and 2 of the demo back office.
        QCOMPARE(order["lines"][0]["display_name"].get<std::string>(), std::string("Organic Coffee Beans"));
        QCOMPARE(order["lines"][0]["qty"].dump(), std::string("1"));
        QCOMPARE(order["lines"][0]["discount"].dump(), std::string("0"));
        QCOMPARE(order["lines"][1]["display_name"].get<std::string>(), std::string("Fresh Coffee Beans"));
        QCOMPARE(order["lines"][1]["discount"].dump(), std::string("10.0"));
        QCOMPARE(order["amount_paid"].dump(), std::string("100.0"));

        const std::vector<StoredRow> stored = storedOrders(home.filePath("till/velt_pos_database.db"));
        QCOMPARE(stored.size(), std::size_t(1));
        QCOMPARE(stored[0].name.toStdString(), order["name"].get<std::string>());
        QCOMPARE(stored[0].status, QString("sync"));
    }

    // A sale the back office cannot take stays on the till; once the till is started again, it
    // uploads it by itself, with the bytes of the first attempt.
    void offlineOrderUploadedAfterARestart()
    {
        server->state().faults.set(demo::Json{{"operation", "orderSync"}, {"mode", "status500"}, {"persistent", true}});
        startTill();
        waitForPage("shopSelectionPage");
        tap("resumeButton_0");
        waitForPage("dashboardPage");
        tap("productTile_2");
        QTRY_VERIFY(till->shown("cartLine_0"));
        payWithCash();
        closeTill();
        std::vector<StoredRow> stored = storedOrders(home.filePath("till/velt_pos_database.db"));
        QCOMPARE(stored.size(), std::size_t(2));
        QCOMPARE(stored[1].status, QString("unsync"));
        QCOMPARE(server->state().recorder.orders().size(), std::size_t(1));
        QVERIFY(uploadedBodies().size() >= 2);
        const std::string refused = uploadedBodies().at(1);

        server->state().faults.clear();
        startTill();
        waitForPage("shopSelectionPage");
        tap("resumeButton_0");
        waitForPage("dashboardPage");
        QTRY_COMPARE_WITH_TIMEOUT(server->state().recorder.orders().size(), std::size_t(2), 30000);
        QCOMPARE(uploadedBodies().back(), refused);
        closeTill();
        stored = storedOrders(home.filePath("till/velt_pos_database.db"));
        QCOMPARE(stored.size(), std::size_t(2));
        QCOMPARE(stored[1].status, QString("sync"));
    }
};

QTEST_GUILESS_MAIN(TestRealSale)
#include "test_real_sale.moc"
