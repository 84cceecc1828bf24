/*
 * Checks the queue of database statements from the caller's side: writes are issued without
 * waiting, then a later read, or a close followed by raw SQL, shows what reached the tables.
 * Futures are consumed by a blocking result(), by then() with a context object and by co_await;
 * the last two need the event loop of the test's thread to run. A refused write and the shared
 * instance are covered as well.
 */
#include <QtTest>

#include <QCoroFuture>
#include <QCoroTask>

#include "database_fixture.h"
#include "utils/app_settings.h"

namespace {

Customer customer(std::int64_t id, const std::string& name)
{
    return Customer::fromJson({{"id", id}, {"name", name}});
}

Product product(std::int64_t id)
{
    return Product::fromJson({{"id", id}, {"display_name", "Product " + std::to_string(id)}});
}

} // namespace

// Statements run one at a time in the order issued, results come back on the caller's thread, and
// nothing queued is lost when the store goes away.
class TestDatabaseQueue : public QObject {
    Q_OBJECT

private slots:
    void writesIssuedWithoutWaitingAreAllSeenByTheNextRead()
    {
        DatabaseFixture f;
        for (int i = 1; i <= 10000; ++i) {
            Customer c = customer(i, "Customer " + std::to_string(i));
            f.db().insertCustomer(c);
        }
        // Only this read is waited for; the futures of the 10000 inserts were dropped, so a full
        // count depends on queue order alone.
        const auto customers = f.db().getCustomers().result();
        QCOMPARE(customers.size(), size_t(10000));
        QCOMPARE(customers.back().name, std::optional<std::string>("Customer 10000"));
    }

    // Mixed kinds of statement keep their order: the delete sees the first insert, not the second.
    void mixedStatementsKeepTheirOrder()
    {
        DatabaseFixture f;
        Product first = product(1);
        Product second = product(2);
        f.db().insertCartProduct(first);
        f.db().deleteCartTable();
        f.db().insertCartProduct(second);
        const auto cart = f.db().getCartProducts().result();
        QCOMPARE(cart.size(), size_t(1));
        QCOMPARE(cart.front().id, std::optional<std::int64_t>(2));
    }

    void resultsArriveOnTheCallersThread()
    {
        DatabaseFixture f;
        QThread* continuationThread = nullptr;
        bool done = false;
        // With `this` as context the continuation runs on the thread that owns the test object,
        // through its event loop, which QTRY_VERIFY keeps turning.
        f.db().getProducts().then(this, [&](const std::vector<Product>&) {
            continuationThread = QThread::currentThread();
            done = true;
        });
        QTRY_VERIFY(done);
        QCOMPARE(continuationThread, QThread::currentThread());

        QThread* resumedOn = nullptr;
        // Starts at 99 so that the 0 of an empty table can only come from the resumed coroutine.
        size_t rows = 99;
        auto task = [&]() -> QCoro::Task<> {
            const auto products = co_await f.db().getProducts();
            resumedOn = QThread::currentThread();
            rows = products.size();
        };
        // Turns the event loop until the coroutine ends. The captures live in `task`, so that
        // object has to outlive the coroutine.
        QCoro::waitFor(task());
        QCOMPARE(resumedOn, QThread::currentThread());
        QCOMPARE(rows, size_t(0));
    }

    void destructionAppliesEveryQueuedWrite()
    {
        DatabaseFixture f;
        std::vector<Product> page;
        for (int i = 1; i <= 2000; ++i)
            page.push_back(product(i));
        for (int i = 1; i <= 200; ++i)
            f.db().insertOrder("Order " + std::to_string(i), std::to_string(i * 1000000), "unsync", "{}");
        f.db().insertProducts(page);
        // None of the 201 futures was waited for, so the two counts are reached only if closing
        // lets the queue run out first.
        f.close();
        QCOMPARE(f.rawQuery("SELECT count(*) AS n FROM orders")[0]["n"].get<int>(), 200);
        QCOMPARE(f.rawQuery("SELECT count(*) AS n FROM products")[0]["n"].get<int>(), 2000);
    }

    // A write nobody waits for still tells the log why it failed, and its future says it too.
    void unwaitedFailureIsLoggedWithTheOperation()
    {
        DatabaseFixture f;
        // Has to come before the failing call: the warning is matched as it is logged, and the
        // test fails if it never arrives.
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("^insertOrder: .*\"soon\".*not a whole number"));
        const std::string failure = failureOf(f.db().insertOrder("Order 1", "soon", "unsync", "{}"));
        QVERIFY2(failure.rfind("insertOrder: ", 0) == 0, failure.c_str());
        QCOMPARE(f.db().getOrders().result().size(), size_t(0));
    }

    void sharedInstanceLivesInTheDataFolder()
    {
        QTemporaryDir folder;
        AppSettings settings;
        settings.dataDir = folder.path();
        AppSettings::setCurrent(settings);
        QCOMPARE(MyDatabase::db().filePath(), folder.path() + "/velt_pos_database.db");
        QCOMPARE(&MyDatabase::db(), &MyDatabase::db());
        QCOMPARE(failureOf(MyDatabase::db().database()), std::string());
    }
};

QTEST_GUILESS_MAIN(TestDatabaseQueue)
#include "test_database_queue.moc"
