/*
 * Opens the receipt page for a sample order and checks its preview, saving, printing and the
 * separate receipt printer. openReceipt() stores the settings and payment methods, starts the
 * application and returns the page's state object, through which tests swap the file opener and
 * the print function for their own. Printed output is produced as PDF and read back with the
 * command line tools pdfinfo and pdftotext, which must be installed. That way the checks look at
 * the real page size and at text that can be extracted, not at a picture.
 */
#include <QDir>
#include <QPrinter>
#include <QProcess>
#include <QQuickItem>
#include <QQuickStyle>
#include <QTest>

#include <memory>

#include "../app_scene.h"
#include "customWidgets/message_bar.h"
#include "customWidgets/navigator.h"
#include "fake_receipt_printer.h"
#include "receipt_samples.h"
#include "screens/common/pages.h"
#include "screens/common/translate.h"
#include "screens/printing/document_printing.h"
#include "screens/printing/invoice_print_page_state.h"
#include "session_fixture.h"
#include "state/run_currency.h"
#include "storage/database/my_database.h"

namespace {

// Returns what pdfinfo prints about the file. If the tool cannot be started or fails, the result
// is empty and the caller's check fails with it.
QString pdfInfo(const QString& file)
{
    QProcess process;
    process.start("pdfinfo", {file});
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The text of a PDF document, line by line as laid out.
QString pdfText(const QByteArray& pdf)
{
    QProcess process;
    // The two dashes make pdftotext read the document from its input and write the text to its
    // output, so no file is needed.
    process.start("pdftotext", {"-layout", "-", "-"});
    process.write(pdf);
    // Marks the end of the input; without it the tool would go on waiting for more data until the
    // timeout.
    process.closeWriteChannel();
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// What the receipt of the sample order says, whatever the layout's spacing.
const QStringList kReceiptWords{"Ada Lovelace", "3 x Tea $10",   "TOTAL $30.0",  "Cash $50.0",
                                 "Bank $30.0",   "Change $50.00", "Order 17"};

// The receipt printed through the print path on `paper`, as the PDF a printer driver would get.
QByteArray printedPdf(const Invoice& invoice, ReceiptPaper paper, const QString& file)
{
    // A PDF printer writes to a file and needs no device, while the painting goes through the same
    // printReceipt() as a real print.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printer.setDocName(documentprinting::kJobName);
    printer.setPageLayout(receiptPageLayout(paper));
    // An empty string means success. On an error the result is empty, which checkReceiptText()
    // then reports as missing words.
    if (!documentprinting::printReceipt(printer, invoice).isEmpty())
        return {};
    QFile printed(file);
    return printed.open(QIODevice::ReadOnly) ? printed.readAll() : QByteArray();
}

// simplified() turns each run of spaces and line breaks into one space, so "3 x Tea $10" is found
// however wide the columns are. The sample's figures agree: 50 + 30 paid for a total of 30 leaves
// 50 of change.
void checkReceiptText(const QByteArray& pdf)
{
    const QString text = pdfText(pdf).simplified();
    for (const QString& words : kReceiptWords)
        QVERIFY2(text.contains(words), qPrintable(words + " is not in: " + text));
}

} // namespace

// The receipt page of a paid order, opened as the confirmation opens it.
class TestReceiptScreen : public QObject {
    Q_OBJECT

    std::unique_ptr<SessionFixture> fixture;
    std::unique_ptr<AppScene> scene;
    // The files and folders the page asked to open, in order; the opener set in openReceipt()
    // records them and starts no desktop program.
    QList<QUrl> opened;

    // Returns the state of the opened page, or null if the application or the page did not come
    // up; callers check it before going on. An empty receiptPrinter means that none is set up.
    InvoicePrintPageState* openReceipt(const QString& receiptPrinter)
    {
        // The settings are shared by the whole process: one field is changed in a copy of the
        // current ones, so the rest stay. It happens before the page opens, because the page shows
        // its printer button according to them.
        AppSettings settings = AppSettings::current();
        settings.receiptPrinter = receiptPrinter;
        AppSettings::setCurrent(settings);
        MyDatabase::db().insertPayments(
            {receiptsamples::method(1, "Cash", "cash"), receiptsamples::method(2, "Bank", "bank")});
        scene = std::make_unique<AppScene>();
        if (!scene->start(fixture->dataDir.path(), 900, 800, "loginPage"))
            return nullptr;
        RunCurrency::instance().set(QStringLiteral("$"), QStringLiteral("before"));
        MessageBar::instance().hide();

        // The page takes the order and the customer as JSON text. The order travels inside a model
        // with a list of orders, here holding just the one.
        OrderModel stored;
        stored.orders = std::vector<Order>{receiptsamples::inputs().order};
        const QVariantMap properties{
            {"order", QString::fromStdString(stored.toJson().dump())},
            {"customer", QString::fromStdString(receiptsamples::inputs().customer->toJson().dump())}};
        Navigator::instance().push(Pages::InvoicePrint, properties);
        if (!AppScene::waitForPage("invoicePrintPage"))
            return nullptr;
        auto* state = Navigator::instance().currentItem()->findChild<InvoicePrintPageState*>();
        if (state)
            state->setFileOpener([this](const QUrl& url) { opened << url; });
        return state;
    }

private slots:
    void initTestCase() { QQuickStyle::setStyle(QStringLiteral("Material")); }
    void init()
    {
        fixture = std::make_unique<SessionFixture>();
        // The list belongs to the test object, which lives through all tests, so it would
        // otherwise keep the last test's entries.
        opened.clear();
    }
    void cleanup()
    {
        scene.reset();
        fixture.reset();
    }

    // The preview shows the document; saving twice leaves one document.pdf, opened each time; the
    // document prints through the printer path the dialog uses.
    void previewSaveAndPrint()
    {
        InvoicePrintPageState* state = openReceipt({});
        QVERIFY(state);
        QTRY_VERIFY(scene->shown("invoicePreview"));
        QVERIFY(!scene->shown("invoiceProgress"));
        QVERIFY(!scene->shown("receiptPrinterButton"));

        scene->click("invoiceSaveButton");
        scene->click("invoiceSaveButton");
        const QString saved = InvoicePrintPageState::savedDocumentPath();
        // Two saves must leave one file: the second overwrites the first instead of adding a
        // numbered copy. The folder may hold no other files.
        QCOMPARE(QDir(QFileInfo(saved).absolutePath()).entryList(QDir::Files), QStringList{"document.pdf"});
        QCOMPARE(opened, (QList<QUrl>{QUrl::fromLocalFile(saved), QUrl::fromLocalFile(saved)}));
        QFile file(saved);
        QVERIFY(file.open(QIODevice::ReadOnly));
        checkReceiptText(file.readAll());
        // Saving tells where, and the folder opens on request where the desktop can show it.
        QCOMPARE(MessageBar::instance().text(), translate("receiptSavedTo").arg(QDir::toNativeSeparators(saved)));
        QCOMPARE(state->savedPath(), saved);
        // Whether a folder can be shown depends on the desktop the test runs on, so the button is
        // tapped just where the page can offer it.
        if (InvoicePrintPageState::canOpenFolder()) {
            scene->click("invoiceOpenFolderButton");
            QCOMPARE(opened.last(), QUrl::fromLocalFile(QFileInfo(saved).absolutePath()));
        }
    }

    // Printing lays the receipt out as text on the chosen paper: A4 by default, or a roll.
    void printingIsTextOnTheChosenPaper_data()
    {
        // -1 leaves the page's own default in place; other values are positions in its paper list.
        // Widths are in points of 1/72 inch: 80 mm / 25.4 x 72 = 226.8, 58 mm gives 164.4 and the
        // 210 mm of A4 about 595.
        QTest::addColumn<int>("paper");
        QTest::addColumn<double>("widthPoints");
        QTest::newRow("A4") << -1 << 595.0;
        QTest::newRow("80 mm roll") << 2 << 226.8;
        QTest::newRow("58 mm roll") << 3 << 164.4;
    }

    void printingIsTextOnTheChosenPaper()
    {
        QFETCH(int, paper);
        QFETCH(double, widthPoints);
        InvoicePrintPageState* state = openReceipt({});
        QVERIFY(state);
        QTRY_VERIFY(scene->shown("invoicePreview"));
        if (paper >= 0)
            state->setPaper(paper);

        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(fixture->dataDir.filePath("printed.pdf"));
        printer.setDocName(documentprinting::kJobName);
        QCOMPARE(state->printTo(printer), QString());

        const QString info = pdfInfo(printer.outputFileName());
        // Takes the width, the first figure of the "Page size" line. The tolerance of 1.5 points,
        // about half a millimetre, allows for rounding and is far smaller than the gap between the
        // papers.
        const QRegularExpressionMatch size = QRegularExpression(R"(Page size:\s+([0-9.]+) x)").match(info);
        QVERIFY2(size.hasMatch(), qPrintable(info));
        QVERIFY2(qAbs(size.captured(1).toDouble() - widthPoints) < 1.5, qPrintable(info));
        QFile file(printer.outputFileName());
        QVERIFY(file.open(QIODevice::ReadOnly));
        checkReceiptText(file.readAll());
    }

    // "print" hands the receipt to the printer, or says why it was not printed; it prints on the
    // paper chosen.
    void printButtonAndPageFormat()
    {
        InvoicePrintPageState* state = openReceipt({});
        QVERIFY(state);
        QByteArray printed;
        // Stands in for the printer and keeps the document it would get. The empty string returned
        // tells the page that printing succeeded.
        state->setPrinter([&](const Invoice& invoice, ReceiptPaper paper) {
            printed = printedPdf(invoice, paper, fixture->dataDir.filePath("printed.pdf"));
            return QString();
        });
        QTRY_VERIFY(scene->shown("invoicePrintButton") && scene->find("invoicePrintButton")->isEnabled());
        scene->click("invoicePrintButton");
        // Checked without polling: the print function runs within the click, so the bytes are
        // there when it returns.
        checkReceiptText(printed);
        QVERIFY(!MessageBar::instance().shown());

        // A text returned from the print function means failure. The bar shows its general
        // sentence, not the driver's own words.
        state->setPrinter([](const Invoice&, ReceiptPaper) { return QStringLiteral("the printer is out of paper"); });
        scene->click("invoicePrintButton");
        QTRY_COMPARE(MessageBar::instance().text(), QString("The receipt could not be printed."));
        QCOMPARE(MessageBar::instance().kind(), MessageBar::Kind::Error);

        QQuickItem* format = scene->find("invoicePageFormat");
        QCOMPARE(format->property("displayText").toString(), QString("A4"));
        scene->click(format);
        auto* list = format->property("popup").value<QObject*>()->property("contentItem").value<QQuickItem*>();
        QVERIFY(list);
        QTRY_VERIFY(list->isVisible());
        QQuickItem* letter = nullptr;
        // The list creates its entries as they are needed, so itemAtIndex() can give null at first
        // and is asked again until entry 1, Letter, exists.
        QTRY_VERIFY(QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, letter), Q_ARG(int, 1))
                    && letter);
        scene->click(letter);
        QTRY_COMPARE(format->property("displayText").toString(), QString("Letter"));
        // An open list could still take the tap meant for the print button, so its closing is
        // awaited.
        QTRY_VERIFY(!list->isVisible());
        // Emptied so that the A4 document from before cannot stand in for the new one. The failing
        // print function is still set and has to be replaced as well.
        printed.clear();
        state->setPrinter([&](const Invoice& invoice, ReceiptPaper paper) {
            printed = printedPdf(invoice, paper, fixture->dataDir.filePath("printed.pdf"));
            return QString();
        });
        scene->click("invoicePrintButton");
        QFile file(fixture->dataDir.filePath("letter.pdf"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(printed);
        file.close();
        // pdfinfo adds the name of a known paper size after the figures, so the page itself must
        // have the Letter format.
        QVERIFY(pdfInfo(file.fileName()).contains("letter"));
    }

    // With a receipt printer set, the title bar offers it; the receipt reaches the printer and the
    // cashier is told, or told why not while the page stays usable.
    void receiptPrinter()
    {
        // Has to live until the receipt has arrived, as the page sends to the address that
        // target() gives.
        FakeReceiptPrinter printer;
        QVERIFY(openReceipt(printer.target()));
        QTRY_VERIFY(scene->shown("receiptPrinterButton"));
        QTRY_VERIFY(scene->find("receiptPrinterButton")->isEnabled());
        scene->click("receiptPrinterButton");
        QTRY_COMPARE(MessageBar::instance().text(), translate("receiptPrinted"));
        // Read after the success message, when the receipt has been sent. The raw bytes are
        // decoded into named events, so the test does not depend on their exact sequence.
        const QStringList events = FakeReceiptPrinter::decode(printer.received());
        QVERIFY(events.contains("text:servedBy "));
        QVERIFY(events.contains("pulse"));
    }

    void unreachableReceiptPrinter()
    {
        // Takes the address of a fake printer that is gone at the end of the inner block: the
        // target is well formed, but nobody answers there.
        QString target;
        {
            FakeReceiptPrinter gone;
            target = gone.target();
        }
        QVERIFY(openReceipt(target));
        QTRY_VERIFY(scene->find("receiptPrinterButton")->isEnabled());
        scene->click("receiptPrinterButton");
        QTRY_COMPARE(MessageBar::instance().text(), translate("receiptPrinterUnreachable"));
        QCOMPARE(MessageBar::instance().kind(), MessageBar::Kind::Error);
        // The button must come back after the failure, so that the cashier can try again on the
        // same page.
        QTRY_VERIFY(scene->find("receiptPrinterButton")->isEnabled());
    }
};

QTEST_MAIN(TestReceiptScreen)
#include "test_receipt_screen.moc"
