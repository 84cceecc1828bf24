#include <QTest>

#include <cstdint>
#include <limits>
#include <optional>
#include <set>
#include <vector>

#include "screens/home/home_bloc.h"
#include "screens/home/home_state.h"
#include "screens/home/page_list.h"
#include "screens/home/write_groups.h"

Q_DECLARE_METATYPE(std::optional<std::int64_t>)
Q_DECLARE_METATYPE(std::vector<std::optional<std::int64_t>>)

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

    // Pages are asked for ahead only where the total of an earlier page says there are records: never
    // the page at or past the total, none while the total is unknown, at most kPagesAhead.
    void pagesAskedAheadEndBeforeTheTotal_data()
    {
        QTest::addColumn<qint64>("offset");
        QTest::addColumn<std::optional<std::int64_t>>("total");
        QTest::addColumn<QList<qint64>>("asked");
        using Offsets = QList<qint64>;
        QTest::newRow("last page: nothing after it")
            << qint64(20) << std::optional<std::int64_t>(30) << Offsets{};
        QTest::newRow("total on a page boundary")
            << qint64(0) << std::optional<std::int64_t>(40) << Offsets{20};
        QTest::newRow("one record past a boundary")
            << qint64(0) << std::optional<std::int64_t>(41) << Offsets{20, 40};
        QTest::newRow("at most four ahead")
            << qint64(0) << std::optional<std::int64_t>(1000) << Offsets{20, 40, 60, 80};
        QTest::newRow("total unknown") << qint64(0) << std::optional<std::int64_t>(-1) << Offsets{};
        QTest::newRow("no total") << qint64(0) << std::optional<std::int64_t>() << Offsets{};
    }

    void pagesAskedAheadEndBeforeTheTotal()
    {
        QFETCH(qint64, offset);
        QFETCH(std::optional<std::int64_t>, total);
        QList<qint64> asked;
        const auto ask = [&asked](std::int64_t at) -> QCoro::Task<ArrivedReply> {
            asked << at;
            co_return ArrivedReply{.logger = RequestLogger(HeaderList())};
        };
        pagelist::PagesAhead ahead(20);
        ahead.askAhead(offset, total, ask);
        QTEST(asked, "asked");
    }

    // Ids in any order, with repeats, at the ends of the range and without an id: each is new once,
    // as a plain set of them says.
    void seenIdsAreEachNewOnce_data()
    {
        using Ids = std::vector<std::optional<std::int64_t>>;
        QTest::addColumn<Ids>("ids");
        constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
        constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
        QTest::newRow("ascending, a page repeated") << Ids{1, 2, 3, 4, 3, 4, 5, 1};
        QTest::newRow("descending") << Ids{9, 8, 7, 9, 6, 8};
        QTest::newRow("a gap filled between two runs") << Ids{1, 2, 4, 5, 3, 2, 4, 6, 3};
        QTest::newRow("ends of the range") << Ids{kMax, kMax - 1, kMax, kMin, kMin + 1, kMin, 0};
        QTest::newRow("records without an id count as one") << Ids{std::nullopt, std::nullopt, kMin, 5};
        Ids shuffled;
        std::uint64_t state = 12345;
        for (int n = 0; n < 5000; ++n) {
            state = state * 6364136223846793005ULL + 1442695040888963407ULL;
            shuffled.push_back(static_cast<std::int64_t>(state >> 52)); // 0..4095, many repeats
        }
        QTest::newRow("5 000 random ids") << shuffled;
    }

    void seenIdsAreEachNewOnce()
    {
        using Ids = std::vector<std::optional<std::int64_t>>;
        QFETCH(Ids, ids);
        pagelist::SeenIds seen;
        std::set<std::int64_t> plain;
        for (const auto& id : ids) {
            const bool fresh = plain.insert(id.value_or(std::numeric_limits<std::int64_t>::min())).second;
            QCOMPARE(seen.add(id), fresh);
        }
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
