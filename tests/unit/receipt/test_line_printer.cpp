/*
 * Checks the helpers that fit text into fixed character columns: how an item name is split, how
 * wide the price column gets and how cells are padded into a row. Each _data method fills a table
 * whose rows Qt Test feeds one by one to the method of the same name, so the column names and
 * types must agree in both.
 */
#include <QTest>

#include "screens/printing/line_printer_rules.h"

// The fixed columns of the line printer: name pieces, the price column and row padding.
class TestLinePrinter : public QObject {
    Q_OBJECT

private slots:
    void nameChunks_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("chunks");
        QTest::newRow("cut at the last space within 18")
            << "Organic Green Tea Leaves 500g" << QStringList{"Organic Green Tea", "Leaves 500g"};
        QTest::newRow("25 letters without space")
            << "ABCDEFGHIJKLMNOPQRSTUVWXY" << QStringList{"ABCDEFGHIJKLMNOPQR", "STUVWXY"};
        QTest::newRow("exactly 18") << "Eighteen chars abc" << QStringList{"Eighteen chars abc"};
        // The space after "abc" is the 19th character, so the cut falls back to the one after
        // "chars". The rest fits in 18 and keeps its inner double space.
        QTest::newRow("a space just past 18 does not count")
            << "Eighteen chars abc  and more" << QStringList{"Eighteen chars", "abc  and more"};
        QTest::newRow("spaces after a cut are dropped")
            << "Organic Green Tea    Leaves" << QStringList{"Organic Green Tea", "Leaves"};
        // The first two windows of 18, "Extra virgin olive" and "olive oil from the", each give
        // their last word to the next piece; the remainder is exactly 18 long and stays whole.
        QTest::newRow("three pieces") << "Extra virgin olive oil from the hills of Crete"
                                      << QStringList{"Extra virgin", "olive oil from", "the hills of Crete"};
        QTest::newRow("empty prints nothing") << "" << QStringList{};
        QTest::newRow("short") << "Tea" << QStringList{"Tea"};
    }

    void nameChunks()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, chunks);
        QCOMPARE(lineprinter::nameChunks(name), chunks);
    }

    void priceWidth_data()
    {
        QTest::addColumn<QString>("price");
        QTest::addColumn<int>("width");
        QTest::newRow("symbol and 10.0") << "$10.0" << 10;
        QTest::newRow("six characters") << "$100.0" << 10;
        // The symbol counts too: six characters still fit the width of 10, the seventh moves it to
        // 12.
        QTest::newRow("seven characters") << "$1000.0" << 12;
        QTest::newRow("long symbol") << "CHF 12.5" << 12;
        QTest::newRow("empty") << "" << 10;
    }

    void priceWidth()
    {
        QFETCH(QString, price);
        QFETCH(int, width);
        QCOMPARE(lineprinter::priceWidth(price), width);
    }

    void rows_data()
    {
        QTest::addColumn<QString>("left");
        QTest::addColumn<int>("leftWidth");
        QTest::addColumn<QString>("right");
        QTest::addColumn<int>("rightWidth");
        QTest::addColumn<QString>("line");
        QTest::newRow("item") << "Tea" << 24 << "$10.0" << 10 << "Tea                          $10.0";
        QTest::newRow("long name is cut")
            << "Discount: 12.50% for the season" << 23 << "1.25" << 10 << "Discount: 12.50% for th      1.25";
        // The amount has 28 characters for a width of 24. The row grows instead of losing digits,
        // unlike the left cell above, which is cut to 23.
        QTest::newRow("long amount is kept whole") << "TOTAL" << 10 << " $123456789012345678901234.0" << 24
                                                   << "TOTAL      $123456789012345678901234.0";
    }

    void rows()
    {
        QFETCH(QString, left);
        QFETCH(int, leftWidth);
        QFETCH(QString, right);
        QFETCH(int, rightWidth);
        QFETCH(QString, line);
        QCOMPARE(lineprinter::row({{left, leftWidth, Qt::AlignLeft}, {right, rightWidth, Qt::AlignRight}}),
                 line);
    }
};

QTEST_MAIN(TestLinePrinter)
#include "test_line_printer.moc"
