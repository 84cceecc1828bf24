#include <QTest>

#include <cmath>
#include <limits>

#include "utils/money.h"
#include "utils/numbers.h"

// Money is rounded once, half away from zero, and written with the currency's decimals only.
class TestMoney : public QObject {
    Q_OBJECT

private slots:
    // 0, 3 and 4 are taken as they are; no value, 5 and -1 fall back to 2.
    void decimalsOfCurrency()
    {
        QCOMPARE(money::decimalsOf(std::nullopt), 2);
        QCOMPARE(money::decimalsOf(0), 0);
        QCOMPARE(money::decimalsOf(3), 3);
        QCOMPARE(money::decimalsOf(4), 4);
        QCOMPARE(money::decimalsOf(5), 2);
        QCOMPARE(money::decimalsOf(-1), 2);
    }

    void round_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<qint64>("minor");
        QTest::newRow("half cent up") << 77.985 << 2 << qint64(7799);
        QTest::newRow("product just below the half") << 34.3 * 0.75 << 2 << qint64(2573);
        // The nearest double lies just under 2.675. It still counts as a half here, while
        // `numbers::twoDecimals` gives 2.67 for it.
        QTest::newRow("2.675 is a half") << 2.675 << 2 << qint64(268);
        QTest::newRow("noise of a sum") << 0.1 + 0.2 << 2 << qint64(30);
        QTest::newRow("change with noise") << 2.0150000000000006 << 2 << qint64(202);
        // -12.5 minor units go to -13, away from zero, not to -12.
        QTest::newRow("negative half away") << -0.125 << 2 << qint64(-13);
        // Rounding in two steps would turn 1.0049 into 1.005 and then into 101.
        QTest::newRow("below the half") << 1.0049 << 2 << qint64(100);
        QTest::newRow("tiny") << 0.004 << 2 << qint64(0);
        QTest::newRow("first digit decides") << 0.006 << 2 << qint64(1);
        QTest::newRow("no decimals") << 1234.5 << 0 << qint64(1235);
        QTest::newRow("three decimals") << 1.0005 << 3 << qint64(1001);
        QTest::newRow("four decimals") << 0.33335 << 4 << qint64(3334);
        QTest::newRow("large") << 123456789.125 << 2 << qint64(12345678913);
        QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << 2 << qint64(0);
        // The bound in both directions is 2^53 - 1, up to which a double holds each whole number
        // exactly.
        QTest::newRow("infinity saturates") << std::numeric_limits<double>::infinity() << 2
                                            << qint64(9007199254740991);
        QTest::newRow("huge saturates") << -1e30 << 2 << qint64(-9007199254740991);
    }
    void round()
    {
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(qint64, minor);
        QCOMPARE(money::round(value, decimals), minor);
    }

    void text_data()
    {
        QTest::addColumn<qint64>("minor");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("json");
        QTest::newRow("cents") << qint64(7798) << 2 << "77.98" << "77.98";
        // Two forms of one amount: the shown text keeps the currency's decimals, the JSON text
        // drops zeros down to one digit after the point.
        QTest::newRow("whole") << qint64(8000) << 2 << "80.00" << "80.0";
        // 5 minor units must be padded to two digits, or 0.05 would read 0.5.
        QTest::newRow("below one") << qint64(5) << 2 << "0.05" << "0.05";
        QTest::newRow("negative") << qint64(-50) << 2 << "-0.50" << "-0.5";
        QTest::newRow("zero") << qint64(0) << 2 << "0.00" << "0.0";
        QTest::newRow("no decimals") << qint64(1234) << 0 << "1234" << "1234.0";
        QTest::newRow("three decimals") << qint64(1005) << 3 << "1.005" << "1.005";
        QTest::newRow("thirty cents") << qint64(30) << 2 << "0.30" << "0.3";
    }
    void text()
    {
        QFETCH(qint64, minor);
        QFETCH(int, decimals);
        QFETCH(QString, text);
        QFETCH(QString, json);
        QCOMPARE(QString::fromStdString(money::text(minor, decimals)), text);
        // The double travels as JSON in the double text: no binary noise after the currency's digits.
        QCOMPARE(QString::fromStdString(numbers::doubleText(money::toDouble(minor, decimals))), json);
    }

    void parse_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<qint64>("minor");
        QTest::addColumn<bool>("valid");
        QTest::newRow("whole") << "50" << 2 << qint64(5000) << true;
        QTest::newRow("trailing point") << "50." << 2 << qint64(5000) << true;
        QTest::newRow("leading point") << ".5" << 2 << qint64(50) << true;
        // A digit past the currency's decimals rounds, with halves away from zero on both sides:
        // 2.015 gives 202, -2.015 gives -202.
        QTest::newRow("extra digit half") << "2.015" << 2 << qint64(202) << true;
        QTest::newRow("negative half") << "-2.015" << 2 << qint64(-202) << true;
        QTest::newRow("leading zeros") << "000012.30" << 2 << qint64(1230) << true;
        QTest::newRow("no decimals") << "12.5" << 0 << qint64(13) << true;
        QTest::newRow("empty") << "" << 2 << qint64(0) << false;
        QTest::newRow("lone minus") << "-" << 2 << qint64(0) << false;
        QTest::newRow("lone point") << "." << 2 << qint64(0) << false;
        // The C library's `strtod` accepts nan, inf and 1e3, but `parse` refuses them.
        QTest::newRow("nan") << "nan" << 2 << qint64(0) << false;
        QTest::newRow("inf") << "inf" << 2 << qint64(0) << false;
        QTest::newRow("exponent") << "1e3" << 2 << qint64(0) << false;
        QTest::newRow("two points") << "1.2.3" << 2 << qint64(0) << false;
        // 10^17 with two decimals is 10^19 minor units, more than a signed 64-bit integer holds.
        // It is refused, not capped as in `round`.
        QTest::newRow("too large") << "100000000000000000" << 2 << qint64(0) << false;
    }
    void parse()
    {
        QFETCH(QString, typed);
        QFETCH(int, decimals);
        QFETCH(qint64, minor);
        QFETCH(bool, valid);
        const std::optional<money::Minor> parsed = money::parse(typed.toStdString(), decimals);
        QCOMPARE(parsed.has_value(), valid);
        // In rows with `valid` false, `minor` is a filler and the empty result must not be
        // dereferenced.
        if (valid)
            QCOMPARE(*parsed, minor);
    }
};

QTEST_APPLESS_MAIN(TestMoney)
#include "test_money.moc"
