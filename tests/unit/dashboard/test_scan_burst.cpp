/*
 * Checks how quick runs of keys ending in Enter are told from typing by hand. Times are written
 * into small scripts and passed in as numbers, so no real clock is involved. In these rows four
 * characters with gaps of up to 50 ms give a code, while three characters or a long gap give an
 * empty text.
 */
#include <QTest>

#include "screens/dashboard/scan_burst.h"

// Keys as "<char>@<ms>" and "enter@<ms>", separated by spaces; gives what the last Enter made of them.
static QString play(ScanBurst& burst, const QString& script)
{
    QString code;
    for (const QString& step : script.split(' ', Qt::SkipEmptyParts)) {
        // A step such as 4@16 splits into the key 4 and the time 16; enter and reset are words,
        // anything else counts by its first character.
        const QString key = step.section('@', 0, 0);
        const qint64 ms = step.section('@', 1).toLongLong();
        if (key == QLatin1String("enter"))
            code = burst.enter(ms);
        else if (key == QLatin1String("reset"))
            burst.reset();
        else
            burst.key(key.front(), ms);
    }
    return code;
}

class TestScanBurst : public QObject {
    Q_OBJECT

private slots:
    void burst_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("code");
        QTest::newRow("scanner") << "4@0 0@8 0@16 6@24 enter@32"
                                 << "4006";
        QTest::newRow("keys at the same instant") << "1@5 2@5 3@5 4@5 enter@5"
                                                  << "1234";
        // A gap of exactly 50 ms still belongs to the run, and that includes the one before Enter.
        QTest::newRow("at the longest gap") << "1@0 2@50 3@100 4@150 enter@200"
                                            << "1234";
        QTest::newRow("a person typing") << "1@0 2@180 3@350 4@500 enter@700"
                                         << "";
        // The 190 ms pause before 3 splits the keys into two pairs, and the last pair alone is too
        // short.
        QTest::newRow("one slow key in the middle") << "1@0 2@10 3@200 4@210 enter@220"
                                                    << "";
        QTest::newRow("slow Enter") << "1@0 2@10 3@20 4@30 enter@400"
                                    << "";
        QTest::newRow("too short") << "1@0 2@10 3@20 enter@30"
                                   << "";
        // The 600 ms pause drops a and b, so only the four quick digits remain.
        QTest::newRow("typed then scanned") << "a@0 b@300 5@900 9@905 0@910 1@915 enter@920"
                                            << "5901";
        QTest::newRow("letters and symbols") << "A@0 B@5 -@10 1@15 enter@20"
                                             << "AB-1";
        // After the reset only 3 and 4 are left, although the times alone would have passed.
        QTest::newRow("cursor key breaks it") << "1@0 2@5 reset@8 3@10 4@12 enter@14"
                                              << "";
    }

    void burst()
    {
        QFETCH(QString, script);
        ScanBurst burst;
        QTEST(play(burst, script), "code");
    }

    void eachEnterStartsAfresh()
    {
        ScanBurst burst;
        QCOMPARE(play(burst, "1@0 2@5 3@10 4@15 enter@20"), QStringLiteral("1234"));
        // The code was used up by the Enter before, so a second Enter only 5 ms later finds
        // nothing.
        QCOMPARE(burst.enter(25), QString());
        QCOMPARE(play(burst, "9@30 8@35 7@40 6@45 enter@50"), QStringLiteral("9876"));
    }
};

QTEST_GUILESS_MAIN(TestScanBurst)
#include "test_scan_burst.moc"
