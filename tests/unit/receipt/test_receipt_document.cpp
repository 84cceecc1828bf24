/*
 * Builds receipts as PDF files and checks what standard command line tools read back from them.
 * Most tests vary the sample inputs, let Document write the file to a temporary directory, and
 * then match the text from pdftotext, the page data from pdfinfo or the font list from pdffonts.
 * The edge cases share one table of changes with the lines that must and must not appear. The
 * payment names and the discount rule are tested directly, without a file. The poppler programs
 * must be on the path.
 */
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "helper/app_localizations.h"
#include "receipt_samples.h"
#include "screens/printing/invoice.h"
#include "screens/printing/receipt_assets.h"

using namespace receiptsamples;

namespace {

QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    // waitForFinished gives false after a minute and also when the program could not be started,
    // so a missing tool ends here. qFatal aborts the whole test program, not just the current
    // test.
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        qFatal("%s failed: %s", qPrintable(program), process.readAllStandardError().constData());
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The document on disk, read back with poppler's tools as anyone opening the file would.
struct Document {
    // Must stay declared before file, whose initializer uses it, as members are initialized in
    // order of declaration. The directory is deleted with the Document, so the file can be read
    // only while that lives.
    QTemporaryDir dir;
    QString file = dir.filePath("receipt.pdf");

    explicit Document(const ReceiptInputs& in)
    {
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", qPrintable(file));
        // out closes at the end of the constructor, which flushes the bytes before another process
        // reads the file.
        out.write(Invoice(buildReceiptContent(in), receiptassets::logo()).buildPdf());
    }

    QString text(int page = 0) const
    {
        // With -layout the columns of a row stay on one text line, which the line patterns rely
        // on. Pages count from 1, so 0 is free to mean the whole document, and the final "-" sends
        // the text to standard output.
        QStringList arguments{"-layout"};
        if (page > 0)
            arguments << "-f" << QString::number(page) << "-l" << QString::number(page);
        return run("pdftotext", arguments << file << "-");
    }

    QString info() const { return run("pdfinfo", {file}); }

    int pages() const
    {
        const auto match = QRegularExpression(R"(Pages:\s+(\d+))").match(info());
        return match.hasMatch() ? match.captured(1).toInt() : -1;
    }
};

// Each pattern is one printed line (spaces between the columns are free), found in the given order.
void expectLinesInOrder(const QString& text, const QStringList& patterns)
{
    qsizetype from = 0;
    for (const QString& pattern : patterns) {
        // Anchored at both ends, so Tea\s+\$10 does not accept the line "3 x Tea $10".
        const QRegularExpression line(QStringLiteral(R"(^\s*)") + pattern + QStringLiteral(R"(\s*$)"),
                                      QRegularExpression::MultilineOption);
        // The search starts where the last match ended, so a line that is present but too early
        // fails. A failed QVERIFY2 returns from this function only: the calling test is marked as
        // failed but runs on.
        const auto match = line.match(text, from);
        QVERIFY2(
            match.hasMatch(),
            qPrintable(
                QStringLiteral("no line /%1/ after offset %2 in:\n%3").arg(pattern).arg(from).arg(text)));
        from = match.capturedEnd();
    }
}

// present holds regular expressions for expectLinesInOrder, so their order counts; absent holds
// plain text that may appear nowhere. change is a plain function pointer, so its lambdas cannot
// capture anything.
struct EdgeCase {
    const char* name;
    void (*change)(ReceiptInputs&);
    QStringList present;
    QStringList absent;
};

// The first entry's "$30 " ends in a space so that it catches a line total of 3 x 10 without
// hitting the order total, $30.00.
const EdgeCase kEdgeCases[] = {
    {"a line of three prints the unit price and the quantity",
     [](ReceiptInputs&) {},
     {R"(3 x Tea\s+\$10)"},
     {"$30 "}},
    {"a line of one prints no quantity",
     [](ReceiptInputs& in) { in.order.lines = std::vector<Line>{line("Tea", "10")}; },
     {R"(Tea\s+\$10)"},
     {"1 x"}},
    {"discount 0.5 prints no discount row",
     [](ReceiptInputs& in) { in.order.lines = std::vector<Line>{line("Tea", "10", 1, 0.5, 0.05)}; },
     {R"(Tea\s+\$10)"},
     {"Discount:"}},
    {"discount 12.5 prints its row",
     [](ReceiptInputs& in) { in.order.lines = std::vector<Line>{line("Tea", "10", 1, 12.5, 1.25)}; },
     {R"(Tea\s+\$10)", R"(Discount: 12\.50%\s+1\.25)"},
     {}},
    {"discount amounts of 0.9 print no discounts row",
     [](ReceiptInputs& in) {
         // Both percentages reach 1, so each line gets its own row, but the amounts add up to only
         // 0.4 + 0.5 = 0.9 and the row for the sum is left out.
         in.order.lines = std::vector<Line>{line("Tea", "10", 1, 4, 0.4), line("Jam", "10", 1, 5, 0.5)};
     },
     {R"(Discount: 4\.00%\s+0\.40)", R"(Discount: 5\.00%\s+0\.50)"},
     {"Discounts"}},
    {"discount amounts of 4.5 print the discounts row",
     [](ReceiptInputs& in) {
         in.order.lines = std::vector<Line>{line("Tea", "20", 1, 10, 2), line("Jam", "25", 1, 10, 2.5)};
     },
     {R"(Change\s+\$50\.00)", R"(Discounts\s+\$4\.50)"},
     {}},
    {"payments print in the order's order",
     [](ReceiptInputs&) {},
     {R"(TOTAL\s+\$30\.00)", R"(Cash\s+\$50\.00)", R"(Bank\s+\$30\.00)", R"(Change\s+\$50\.00)"},
     {}},
    {"a payment of no stored method prints its amount without a name",
     [](ReceiptInputs& in) { in.order.payment_method_id = std::vector<PaymentIds>{paid(9, 20)}; },
     {R"(TOTAL\s+\$30\.00)", R"(\$20\.00)", R"(Change\s+\$50\.00)"},
     {"null"}},
    {"a customer without phone prints the name only",
     [](ReceiptInputs& in) { in.customer = customer("Ada Lovelace", std::nullopt); },
     {R"(servedBy Grace)", R"(Ada Lovelace)", R"(3 x Tea\s+\$10)"},
     {"+44"}},
    {"no customer prints neither line",
     [](ReceiptInputs& in) { in.customer.reset(); },
     {R"(servedBy Grace)", R"(3 x Tea\s+\$10)"},
     {"Ada", "+44"}},
};

} // namespace

class TestReceiptDocument : public QObject {
    Q_OBJECT

private slots:
    // An A4 page with every block in its place, in the embedded faces.
    void oneOrderOnOneA4Page()
    {
        const Document document(inputs());
        // A4 is 210 by 297 mm, which at 72 points to the inch rounds to 595 by 842.
        QVERIFY2(document.info().contains("595 x 842 pts (A4)"), qPrintable(document.info()));
        QCOMPARE(document.pages(), 1);
        expectLinesInOrder(document.text(),
                           {"Velt Kestrun POS", R"(tel - \+1 555 0100)", R"(shop\.example)", "servedBy Grace",
                            "Ada Lovelace", R"(\+44 20 7946 0000)", R"(3 x Tea\s+\$10)",
                            R"(TOTAL\s+\$30\.00)", R"(Cash\s+\$50\.00)", R"(Bank\s+\$30\.00)",
                            R"(Change\s+\$50\.00)", "Order 17", "2026-03-01 15:04:05"});
        // The font patterns are not tied to the start of a row, because a subset font is listed
        // with a tag before its name, as in ABCDEF+Roboto-Medium.
        const QString fonts = run("pdffonts", {document.file});
        QVERIFY2(QRegularExpression(R"(NimbusSans-Regular\s.*\syes\s)").match(fonts).hasMatch(),
                 qPrintable(fonts));
        QVERIFY2(QRegularExpression(R"(Roboto-Medium\s.*\syes\s)").match(fonts).hasMatch(),
                 qPrintable(fonts));
    }

    // A receipt in Chinese or Arabic: the translated words come back out of the file, drawn in the
    // script's font that the file carries.
    void receiptInAnotherScript_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("font");
        QTest::newRow("Chinese") << "zh" << "WenQuanYiMicroHei";
        QTest::newRow("Arabic") << "ar" << "NotoSansArabicUI-Regular";
    }

    void receiptInAnotherScript()
    {
        QFETCH(QString, language);
        QFETCH(QString, font);
        AppLocalizations words(language);
        QVERIFY(words.load());
        ReceiptInputs in = inputs();
        in.language = language;
        // Holds words by reference, so words must outlive every use of in.translate.
        in.translate = [&words](const QString& key) { return words.translate(key); };
        // 12.5 percent of 3 x 10 is 3.75. Both figures are above 1, so the line's discount row and
        // the discounts row are printed and both words can be looked for.
        in.order.lines = std::vector<Line>{line("Tea", "10", 3, 12.5, 3.75)};
        const Document document(in);
        // The extractor gives Arabic letters in their joined presentation forms between embedding marks;
        // compatibility normalisation gives back the letters, as a search in a PDF reader does.
        const QString text = document.text()
                                 .normalized(QString::NormalizationForm_KC)
                                 .remove(QRegularExpression(QStringLiteral("[\\x{202A}-\\x{202E}]")));
        for (const QString& key : QStringList{"total", "change", "order", "discount", "discounts"}) {
            // The label of the total is printed in capitals. Chinese and Arabic have no letter
            // case, so toUpper leaves these words as they are.
            const QString word = key == QLatin1String("total") ? words.translate(key).toUpper() : words.translate(key);
            // A word equal to its key would prove no translation, so that is ruled out as well.
            QVERIFY2(word != key && text.contains(word), qPrintable(key + " as " + word + " not in:\n" + text));
        }
        for (const char* unchanged : {"$30.0", "$50.00", "servedBy Grace", "Ada Lovelace", "2026-03-01 15:04:05"})
            QVERIFY2(text.contains(unchanged), qPrintable(unchanged + QStringLiteral(" not in:\n") + text));

        const QString fonts = run("pdffonts", {document.file});
        QVERIFY2(QRegularExpression(font + R"(\S*\s.*\syes\s)").match(fonts).hasMatch(), qPrintable(fonts));
        // Skips the two heading lines of pdffonts; the empty string after the last line break is
        // skipped below. Of the three yes or no columns in a row, the first tells whether the font
        // is embedded and must be yes, while the other two may be either.
        for (const QString& row : fonts.split('\n').mid(2, -1)) {
            if (!row.isEmpty())
                QVERIFY2(QRegularExpression(R"(\syes\s+(yes|no)\s+(yes|no)\s)").match(row).hasMatch(),
                         qPrintable("not embedded: " + row));
        }
    }

    void edgeCases_data()
    {
        QTest::addColumn<int>("index");
        // Only the index goes through the table, since QFETCH needs types known to Qt's meta-type
        // system.
        for (int i = 0; i < int(std::size(kEdgeCases)); ++i)
            QTest::newRow(kEdgeCases[i].name) << i;
    }

    void edgeCases()
    {
        QFETCH(int, index);
        const EdgeCase& edge = kEdgeCases[index];
        ReceiptInputs in = inputs();
        edge.change(in);
        const QString text = Document(in).text();
        expectLinesInOrder(text, edge.present);
        for (const QString& absent : edge.absent)
            QVERIFY2(!text.contains(absent), qPrintable(absent + " printed in:\n" + text));
    }

    // 300 lines flow over pages that each begin with the header; every line is printed once and the
    // footer closes the last page.
    void longOrderFlowsOverPages()
    {
        ReceiptInputs in = inputs();
        std::vector<Line> lines;
        for (int i = 1; i <= 300; ++i)
            lines.push_back(
                line(qPrintable(QStringLiteral("Item %1").arg(i, 3, 10, QLatin1Char('0'))), "1.5"));
        in.order.lines = lines;
        const Document document(in);
        const int pages = document.pages();
        QVERIFY2(pages > 10, qPrintable(document.info()));
        for (int page = 1; page <= pages; ++page) {
            const QString text = document.text(page);
            expectLinesInOrder(
                text, {"Velt Kestrun POS", R"(tel - \+1 555 0100)", "servedBy Grace", "Ada Lovelace"});
            QCOMPARE(text.contains("2026-03-01 15:04:05"), page == pages);
        }
        const QString all = document.text();
        // All numbers have three digits, so no item name is part of another. A count of 1 then
        // shows that the line was neither lost at a page break nor repeated after it.
        for (int i = 1; i <= 300; ++i)
            QCOMPARE(all.count(QStringLiteral("Item %1 ").arg(i, 3, 10, QLatin1Char('0'))), 1);
    }

    // Several stored methods with one id: the last one names the payment, as the receipt always did.
    void paymentNameComesFromTheLastMatchingMethod()
    {
        Order order;
        order.payment_method_id = std::vector<PaymentIds>{paid(1, 12.5), paid(4, 3)};
        const auto rows =
            paymentRows(order, {method(1, "Cash", "cash"), method(1, "Till cash", "cash")}, "$", 2);
        // QCOMPARE leaves the test on failure, so the rows below are indexed only when both exist.
        // Id 4 belongs to no method and gives a row with an empty name.
        QCOMPARE(rows.size(), std::size_t(2));
        QCOMPARE(rows[0], (ReceiptRow{"Till cash", "$12.50"}));
        QCOMPARE(rows[1], (ReceiptRow{"", "$3.00"}));
    }

    void discountRowRule_data()
    {
        QTest::addColumn<double>("discount");
        QTest::addColumn<bool>("shown");
        QTest::newRow("none") << 0.0 << false;
        QTest::newRow("below one") << 0.99 << false;
        QTest::newRow("one") << 1.0 << true;
        QTest::newRow("twelve and a half") << 12.5 << true;
        // The rule compares the signed value, not its size: -5 is hidden although 5 would be
        // shown.
        QTest::newRow("negative") << -5.0 << false;
    }

    void discountRowRule()
    {
        QFETCH(double, discount);
        QFETCH(bool, shown);
        QCOMPARE(showsDiscount(discount), shown);
    }
};

QTEST_MAIN(TestReceiptDocument)
#include "test_receipt_document.moc"
