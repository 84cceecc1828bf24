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
    process.start("pdftotext", {"-layout", "-", "-"});
    process.write(pdf);
    process.closeWriteChannel();
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// What the receipt of the sample order says, whatever the layout's spacing.
const QStringList kReceiptWords{"Ada Lovelace", "3 x Tea $10",   "TOTAL $30.0",  "Cash $50.0",
                                 "Bank $30.0",   "Change $50.00", "Order 17"};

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
        checkReceiptText(file.readAll());

        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(fixture->dataDir.filePath("printed.pdf"));
        printer.setDocName(documentprinting::kJobName);
        QCOMPARE(documentprinting::printPdf(printer, state->documentBytes()), QString());
        const QString info = pdfInfo(printer.outputFileName());
        QVERIFY2(info.contains(QRegularExpression(R"(Pages:\s+1\n)")), qPrintable(info));
        QVERIFY2(info.contains("A4"), qPrintable(info));
    }

    // "print" hands the receipt to the printer, or says why it was not printed. The page format is
    // offered and kept; the receipt stays A4 whatever is chosen.
    void printButtonAndPageFormat()
    {
        InvoicePrintPageState* state = openReceipt({});
        QVERIFY(state);
        QByteArray printed;
        state->setPrinter([&printed](const QByteArray& pdf) {
            printed = pdf;
            return QString();
        });
        QTRY_VERIFY(scene->shown("invoicePrintButton") && scene->find("invoicePrintButton")->isEnabled());
        scene->click("invoicePrintButton");
        checkReceiptText(printed);
        QVERIFY(!MessageBar::instance().shown());

        state->setPrinter([](const QByteArray&) { return QStringLiteral("the printer is out of paper"); });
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
        QTRY_VERIFY(QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, letter), Q_ARG(int, 1))
                    && letter);
        scene->click(letter);
        QTRY_COMPARE(format->property("displayText").toString(), QString("Letter"));
        QTRY_VERIFY(!list->isVisible());
        printed.clear();
        state->setPrinter([&printed](const QByteArray& pdf) {
            printed = pdf;
            return QString();
        });
        scene->click("invoicePrintButton");
        QFile file(fixture->dataDir.filePath("letter.pdf"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(printed);
        file.close();
        QVERIFY(pdfInfo(file.fileName()).contains("A4"));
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
