#include <QTest>

#include <cstdint>
#include <optional>

#include "screens/home/home_bloc.h"
#include "screens/home/home_state.h"
#include "screens/home/write_groups.h"

Q_DECLARE_METATYPE(std::optional<std::int64_t>)

namespace {

struct Pages {
    QList<int> ids;
    void append(Pages&& later) { ids += later.ids; }
    std::size_t size() const { return static_cast<std::size_t>(ids.size()); }
};

} // namespace

// The rules of the Home tab that need no server: where paging ends, how its progress reads and how
// its pages are grouped for the store.
class TestHomeRules : public QObject {
    Q_OBJECT

private slots:
    // Pages wait for the pages after them until the group is big enough, old enough or last; groups
    // are written in the order of their pages, and a download that starts again drops its group.
    void pagesAreWrittenInGroups()
    {
        QList<QList<int>> written;
        WriteGroups<Pages> groups([&](Pages&& group) { written << group.ids; }, 4, std::chrono::milliseconds(50));

        QVERIFY(!groups.add({{1, 2}}, false));
        QVERIFY(groups.add({{3, 4}}, false));
        QCOMPARE(written, (QList<QList<int>>{{1, 2, 3, 4}}));

        QVERIFY(!groups.add({{5}}, false));
        QVERIFY(groups.add({{6}}, true));
        QCOMPARE(written.back(), QList<int>({5, 6}));

        QVERIFY(!groups.add({{7}}, false));
        QTRY_COMPARE(written.back(), QList<int>({7}));

        QVERIFY(!groups.add({{8}}, false));
        groups.clear();
        QVERIFY(!groups.add({{9}}, false));
        groups.flush();
        QCOMPARE(written.back(), QList<int>({9}));
        QCOMPARE(written.size(), 4);
        // Nothing more is written after the flush: the next group's timer writes that group alone.
        QVERIFY(!groups.add({{10}}, false));
        QTRY_COMPARE(written.back(), QList<int>({10}));
        QCOMPARE(written.size(), 5);
    }

    void lastPage_data()
    {
        QTest::addColumn<std::optional<std::int64_t>>("total");
        QTest::addColumn<qint64>("offset");
        QTest::addColumn<int>("received");
        QTest::addColumn<bool>("last");

        using Total = std::optional<std::int64_t>;
        // The test is on the offset just received, so the last page is one beyond the last full one.
        QTest::newRow("45: page 40 is not the last") << Total(45) << qint64(40) << 5 << false;
        QTest::newRow("45: page 60 is") << Total(45) << qint64(60) << 0 << true;
        QTest::newRow("40: page 40 is") << Total(40) << qint64(40) << 0 << true;
        QTest::newRow("0: page 0 is") << Total(0) << qint64(0) << 0 << true;
        QTest::newRow("absent counts as 0") << Total() << qint64(0) << 20 << true;
        QTest::newRow("-1, full page") << Total(-1) << qint64(0) << 20 << false;
        QTest::newRow("-1, short page") << Total(-1) << qint64(20) << 19 << true;
        QTest::newRow("-1, empty page") << Total(-1) << qint64(40) << 0 << true;
        QTest::newRow("huge total, empty page") << Total(1000000000) << qint64(40) << 0 << true;
        QTest::newRow("huge total, full page") << Total(1000000000) << qint64(40) << 20 << false;
    }

    void lastPage()
    {
        QFETCH(std::optional<std::int64_t>, total);
        QFETCH(qint64, offset);
        QFETCH(int, received);
        QTEST(HomeBloc::lastPage(total, offset, static_cast<std::size_t>(received)), "last");
    }

    void progressText_data()
    {
        QTest::addColumn<qint64>("loaded");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<QString>("text");
        QTest::newRow("small") << qint64(20) << qint64(45) << "20 / 45";
        QTest::newRow("grouped") << qint64(1240) << qint64(50000) << "1 240 / 50 000";
        QTest::newRow("boundaries") << qint64(999) << qint64(1000000) << "999 / 1 000 000";
        QTest::newRow("zero") << qint64(0) << qint64(100) << "0 / 100";
    }

    void progressText()
    {
        QFETCH(qint64, loaded);
        QFETCH(qint64, total);
        QTEST(HomeState::progressTextOf(loaded, total), "text");
    }
};

QTEST_MAIN(TestHomeRules)
#include "test_home_rules.moc"
