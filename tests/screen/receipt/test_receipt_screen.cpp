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
#include "screens/shopSelectionDashboard/run_currency.h"
#include "session_fixture.h"
#include "storage/database/my_database.h"

namespace {

QString pdfTool(const char* tool, const QStringList& arguments)
{
    QProcess process;
    process.start(QString::fromLatin1(tool), arguments);
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString pdfInfo(const QString& file)
{
    return pdfTool("pdfinfo", {file});
}

// The text of a PDF file as a text extractor finds it, in reading order.
QString pdfText(const QString& file)
{
    return pdfTool("pdftotext", {"-layout", file, "-"});
}

} // namespace

// The receipt page of a paid order, opened as the confirmation opens it.
class TestReceiptScreen : public QObject {
    Q_OBJECT

    std::unique_ptr<SessionFixture> fixture;
    std::unique_ptr<AppScene> scene;
    QList<QUrl> opened;

    InvoicePrintPageState* openReceipt(const QString& receiptPrinter)
    {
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

        OrderModel stored;
        stored.orders = std::vector<Order>{receiptsamples::inputs().order};
        const QVariantMap properties{
            {"order", QString::fromStdString(stored.toJson().dump())},
            {"customer", QString::fromStdString(receiptsamples::inputs().customer->toJson().dump())}};
        Navigator::instance().push(pages::invoicePrint(), properties);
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
        QCOMPARE(QDir(QFileInfo(saved).absolutePath()).entryList(QDir::Files), QStringList{"document.pdf"});
        QCOMPARE(opened, (QList<QUrl>{QUrl::fromLocalFile(saved), QUrl::fromLocalFile(saved)}));
        QFile file(saved);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), state->documentBytes());
        // Saving tells where, and the folder opens on request where the desktop can show it.
        QCOMPARE(MessageBar::instance().text(),
                 translate("receiptSavedTo").arg(QDir::toNativeSeparators(saved)));
        QCOMPARE(state->savedPath(), saved);
        if (InvoicePrintPageState::canOpenFolder()) {
            scene->click("invoiceOpenFolderButton");
            QCOMPARE(opened.last(), QUrl::fromLocalFile(QFileInfo(saved).absolutePath()));
        }
    }

    // Printing lays the receipt out as text on the chosen paper: A4 by default, or the 80 mm roll.
    void printingIsTextOnTheChosenPaper_data()
    {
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
        const QRegularExpressionMatch size = QRegularExpression(R"(Page size:\s+([0-9.]+) x)").match(info);
        QVERIFY2(size.hasMatch(), qPrintable(info));
        QVERIFY2(qAbs(size.captured(1).toDouble() - widthPoints) < 1.5, qPrintable(info));
        const QString text = pdfText(printer.outputFileName());
        for (const char* expected :
             {"Velt Kestrun POS", "Ada Lovelace", "Tea", "$10", "Cash", "$50.0", "Bank"})
            QVERIFY2(text.contains(QLatin1String(expected)),
                     qPrintable(QString::fromLatin1(expected) + " in:\n" + text));
    }

    // With a receipt printer set, the title bar offers it; the receipt reaches the printer and the
    // cashier is told, or told why not while the page stays usable.
    void receiptPrinter()
    {
        FakeReceiptPrinter printer;
        QVERIFY(openReceipt(printer.target()));
        QTRY_VERIFY(scene->shown("receiptPrinterButton"));
        QTRY_VERIFY(scene->find("receiptPrinterButton")->isEnabled());
        scene->click("receiptPrinterButton");
        QTRY_COMPARE(MessageBar::instance().text(), translate("receiptPrinted"));
        const QStringList events = FakeReceiptPrinter::decode(printer.received());
        QVERIFY(events.contains("text:servedBy "));
        QVERIFY(events.contains("pulse"));
    }

    void unreachableReceiptPrinter()
    {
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
        QTRY_VERIFY(scene->find("receiptPrinterButton")->isEnabled());
    }
};

QTEST_MAIN(TestReceiptScreen)
#include "test_receipt_screen.moc"
