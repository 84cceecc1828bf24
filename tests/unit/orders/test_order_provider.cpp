/*
 * Runs the order provider against a database in a temporary folder. Six orders are stored before
 * the provider is first touched, and the tests then switch tabs and date ranges and compare the
 * names shown. The provider is one shared instance, so tab, selection and range carry over from
 * one test to the next unless a call resets them. Reads end in the event loop, which is why a
 * reload goes through a helper that waits for the changed signal.
 */
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <qcoro/qcorotask.h>

#include "state/order_provider.h"
#include "storage/SharedPref/my_shared_pref.h"
#include "storage/database/my_database.h"
#include "utils/app_settings.h"

namespace {

// The date and time are taken in the local time zone, so the day borders used below are local
// midnights. Milliseconds times 1000 give microseconds.
std::int64_t microsAt(QDate day, QTime time)
{
    return QDateTime(day, time).toMSecsSinceEpoch() * 1000;
}

// Blocks until the insert is done, so the row exists before the provider reads. The JSON holds no
// creation time; the range tests depend on the one passed beside it, as decimal text.
void store(const std::string& name, std::int64_t created, const std::string& status)
{
    const std::string content = json::toText({{"config_id", "1"},
                                              {"session_id", 3},
                                              {"orders", json::Json::array({{{"name", name}}})},
                                              {"customer", nullptr},
                                              {"sync_status", status}});
    MyDatabase::db().insertOrder(name, std::to_string(created), status, content).waitForFinished();
}

// Keeps the order of the rows on screen, so a comparison checks their sequence as well as their
// names.
QStringList namesShown()
{
    QStringList names;
    const OrderProvider& provider = OrderProvider::instance();
    for (int index = 0; index < provider.count(); ++index)
        names << QString::fromStdString(provider.shownOrder(index)->name);
    return names;
}

} // namespace

// The tabs split uploaded from offline orders; a date range takes whole days, the end day included.
class TestOrderProvider : public QObject {
    Q_OBJECT

    QTemporaryDir dataDir;

    // wait counts signals that arrive after it has started, so the action has to report its result
    // later, through the event loop; a signal sent while the action itself runs would not end the
    // wait.
    static void reloaded(const std::function<void()>& action)
    {
        QSignalSpy changed(&OrderProvider::instance(), &OrderProvider::changed);
        action();
        QVERIFY(changed.wait(5000));
    }

private slots:
    void initTestCase()
    {
        // The settings go in before the database or the provider is reached, since both come from
        // static accessors and are shared from then on.
        AppSettings settings;
        settings.dataDir = dataDir.path();
        AppSettings::setCurrent(settings);
        const QDate may3(2024, 5, 3);
        // The times sit on the borders of 1 to 3 May: one second before the range, its first
        // instant, the last full second of the end day and the first instant after it.
        store("before", microsAt(QDate(2024, 4, 30), QTime(23, 59, 59)), "sync");
        store("first day", microsAt(QDate(2024, 5, 1), QTime(0, 0)), "sync");
        store("end day morning", microsAt(may3, QTime(10, 0)), "unsync");
        store("end day late", microsAt(may3, QTime(23, 59, 59)), "sync");
        store("after", microsAt(QDate(2024, 5, 4), QTime(0, 0)), "sync");
        // A status that is neither sync nor unsync; the order appears in neither tab below.
        store("odd status", microsAt(may3, QTime(11, 0)), "pending");
        // The provider reads the orders once when it is made.
        QTRY_VERIFY(OrderProvider::instance().loaded());
    }

    void tabsSplitByUploadState()
    {
        reloaded([] { OrderProvider::instance().fetchOrderFromDatabase(); });
        QCOMPARE(namesShown(), QStringList({"before", "first day", "end day late", "after"}));
        // The offline tab holds a single order, so index 2 would lie past its end; switching tabs
        // has to put the selection back to 0.
        OrderProvider::instance().setSelectedOrderIndex(2);
        QCOMPARE(OrderProvider::instance().selectedIndex(), 2);
        OrderProvider::instance().setOfflineSelect(true);
        QCOMPARE(namesShown(), QStringList({"end day morning"}));
        QCOMPARE(OrderProvider::instance().selectedIndex(), 0);
    }

    void rangeIncludesTheWholeEndDay()
    {
        // The test before this one ended on the offline tab, and choosing a range goes back to the
        // uploaded orders.
        reloaded([] { OrderProvider::instance().chooseDateRange(QDate(2024, 5, 1), QDate(2024, 5, 3)); });
        QCOMPARE(OrderProvider::instance().dateRangeText(), QString("2024-05-01-2024-05-03"));
        QVERIFY(!OrderProvider::instance().offlineSelected());
        QCOMPARE(namesShown(), QStringList({"first day", "end day late"}));
        OrderProvider::instance().setOfflineSelect(true);
        QCOMPARE(namesShown(), QStringList({"end day morning"}));

        reloaded([] { OrderProvider::instance().clearDateRange(); });
        QCOMPARE(OrderProvider::instance().dateRangeText(), QString());
        // Four is the number of uploaded orders, so clearing the range left the offline tab as
        // well.
        QCOMPARE(namesShown().size(), 4);
    }

    // The logout dialog counts every offline order, not only those of the range on screen.
    void offlineCountIgnoresTheRange()
    {
        // A range of one day still holds an order made at 23:59:59. The offline order is from 3
        // May, outside this range, and is counted all the same.
        reloaded([] { OrderProvider::instance().chooseDateRange(QDate(2024, 4, 30), QDate(2024, 4, 30)); });
        QCOMPARE(namesShown(), QStringList({"before"}));
        QCOMPARE(OrderProvider::instance().offlineCount(), 1);
    }
};

QTEST_GUILESS_MAIN(TestOrderProvider)
#include "test_order_provider.moc"
