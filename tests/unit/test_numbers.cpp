/*
 * Checks how texts become doubles and doubles become texts. `num` reads a text and falls back to 0
 * when it is empty or not a number as a whole; `twoDecimals` writes a value rounded to two places;
 * `doubleText` writes one in a form that `num` reads back. All three also handle NaN and infinity,
 * as words.
 */
#include <QTest>

#include <cmath>
#include <limits>

#include "utils/numbers.h"

class TestNumbers : public QObject {
    Q_OBJECT

private slots:
    void num_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("expected");
        QTest::newRow("integer") << "12" << 12.0;
        QTest::newRow("decimal") << "12.5" << 12.5;
        QTest::newRow("trailing point") << "12." << 12.0;
        QTest::newRow("zero point") << "0." << 0.0;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("negative") << "-3.25" << -3.25;
        QTest::newRow("exponent") << "1e21" << 1e21;
        QTest::newRow("infinity") << "Infinity" << std::numeric_limits<double>::infinity();
        QTest::newRow("minus infinity") << "-Infinity" << -std::numeric_limits<double>::infinity();
        QTest::newRow("not a number text") << "abc" << 0.0;
        // The leading 1.2 is not used: the whole text must be a number.
        QTest::newRow("two points") << "1.2.3" << 0.0;
        QTest::newRow("lone point") << "." << 0.0;
    }
    void num()
    {
        QFETCH(QString, text);
        QFETCH(double, expected);
        QCOMPARE(numbers::num(text.toStdString()), expected);
    }

    void numSpecialCases()
    {
        // NaN differs from itself, so it is tested with `isnan`.
        QVERIFY(std::isnan(numbers::num("NaN")));
        // A missing text counts as 0, like an empty one.
        QCOMPARE(numbers::num(std::optional<std::string>()), 0.0);
    }

    void twoDecimals_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        // 0.125 is exact in binary, so it is a true half and goes away from zero, as -0.125 does.
        QTest::newRow("exact half up") << 0.125 << "0.13";
        // The stored double is slightly less than 2.675, so the value is not a half;
        // `money::round` takes the same number up to 268.
        QTest::newRow("below half in binary") << 2.675 << "2.67";
        QTest::newRow("negative half") << -0.125 << "-0.13";
        QTest::newRow("negative below half") << -2.675 << "-2.67";
        QTest::newRow("integral") << 8.0 << "8.00";
        QTest::newRow("zero") << 0.0 << "0.00";
        // The minus is dropped when the rounded digits are all zero.
        QTest::newRow("tiny negative") << -0.001 << "0.00";
        QTest::newRow("carry") << 9.999 << "10.00";
        QTest::newRow("sum") << 0.1 + 0.2 << "0.30";
        QTest::newRow("large exact half") << 1024.125 << "1024.13";
        QTest::newRow("large below half") << 123456789.005 << "123456789.00";
        QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << "NaN";
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << "Infinity";
    }
    void twoDecimals()
    {
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(QString::fromStdString(numbers::twoDecimals(value)), expected);
    }

    void doubleText_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("integral") << 8.0 << "8.0";
        QTest::newRow("fraction") << 0.15 << "0.15";
        // The digits are as many as needed to read the same double back, not a tidied 0.3.
        QTest::newRow("sum") << 0.1 + 0.2 << "0.30000000000000004";
        QTest::newRow("twenty-five") << 25.0 << "25.0";
        QTest::newRow("zero") << 0.0 << "0.0";
        QTest::newRow("negative") << -12.5 << "-12.5";
        QTest::newRow("1e15 plain") << 1e15 << "1000000000000000.0";
        // Below 1e21 large values are written out with ".0"; from 1e21 on an exponent with a sign
        // is used and no ".0" is added.
        QTest::newRow("1e20 plain") << 1e20 << "100000000000000000000.0";
        QTest::newRow("1e21 exponent") << 1e21 << "1e+21";
        QTest::newRow("1.5e21") << 1.5e21 << "1.5e+21";
        QTest::newRow("1e-5 plain") << 1e-5 << "0.00001";
        // Small values switch to an exponent too: 1e-5 is plain, 1e-7 is not.
        QTest::newRow("1e-7 exponent") << 1e-7 << "1e-7";
        QTest::newRow("1.25e-7") << 1.25e-7 << "1.25e-7";
        QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << "NaN";
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << "Infinity";
        QTest::newRow("minus infinity") << -std::numeric_limits<double>::infinity() << "-Infinity";
    }
    void doubleText()
    {
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(QString::fromStdString(numbers::doubleText(value)), expected);
    }

    void doubleTextReadsBack()
    {
        // 1e300 and 5e-324, the smallest positive double, go through the exponent form; the others
        // are written plainly.
        for (double value : {0.1, 1.0 / 3.0, 123.456, 1e300, 5e-324, 2.675}) {
            QCOMPARE(numbers::num(numbers::doubleText(value)), value);
        }
    }
};

QTEST_GUILESS_MAIN(TestNumbers)
#include "test_numbers.moc"
