#include <QEventLoop>
#include <QTest>
#include <QTimer>

#include <chrono>

#include "screens/home/paced_call.h"

namespace {

// Turns the event loop until a pause of no length has ended: a timer started later fires later.
void afterThePause()
{
    QEventLoop loop;
    QTimer::singleShot(0, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

// A call asked for many times in a pause is made once at its start and once at its end; one made at
// once meanwhile, or dropped, is not made again.
class TestPacedCall : public QObject {
    Q_OBJECT

private slots:
    void callsPerPause_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<int>("atOnce");
        QTest::addColumn<int>("afterThePause");
        QTest::newRow("asked once") << QStringList{"ask"} << 1 << 1;
        QTest::newRow("asked again and again") << QStringList{"ask", "ask", "ask", "ask"} << 1 << 2;
        QTest::newRow("made at once after asking") << QStringList{"ask", "ask", "now"} << 2 << 2;
        QTest::newRow("asked after one made at once") << QStringList{"now", "ask"} << 1 << 2;
        QTest::newRow("dropped") << QStringList{"ask", "ask", "drop"} << 1 << 1;
        QTest::newRow("asked after a drop") << QStringList{"ask", "drop", "ask"} << 1 << 2;
    }

    void callsPerPause()
    {
        QFETCH(QStringList, steps);
        int calls = 0;
        PacedCall paced([&] { ++calls; }, std::chrono::milliseconds(0));
        for (const QString& step : steps) {
            if (step == "ask")
                paced.ask();
            else if (step == "now")
                paced.now();
            else
                paced.drop();
        }
        QTEST(calls, "atOnce");
        afterThePause();
        QTEST(calls, "afterThePause");
        QVERIFY(!paced.due());
    }

    // A pause that has not ended holds the call, however long the caller waits for events.
    void aLongPauseHoldsTheCall()
    {
        int calls = 0;
        PacedCall paced([&] { ++calls; }, std::chrono::hours(1));
        paced.ask();
        paced.ask();
        afterThePause();
        QCOMPARE(calls, 1);
        QVERIFY(paced.due());
        paced.now();
        QCOMPARE(calls, 2);
        QVERIFY(!paced.due());
    }
};

QTEST_GUILESS_MAIN(TestPacedCall)
#include "test_paced_call.moc"
