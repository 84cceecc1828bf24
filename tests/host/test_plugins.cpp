// The device information and printing plugins' objects against this machine.
#include <device_info/local_device_info.h>
#include <printing/system_printing.h>

#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

// Runs the plugin objects directly, without an engine or registrar, so results that depend on the
// machine's printers are either skipped or avoided by asking for an absent one.
class PluginsTest : public QObject {
    Q_OBJECT

private slots:
    void builtInReceiptPrinterFollowsTheSwitch_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<bool>("expected");
        // A null byte array stands for a variable that is not set at all, which differs from one
        // set to an empty value.
        QTest::newRow("unset") << QByteArray() << false;
        QTest::newRow("1") << QByteArray("1") << true;
        // The value is upper case although the row's name is not, so the switch has to ignore
        // case.
        QTest::newRow("true") << QByteArray("TRUE") << true;
        QTest::newRow("0") << QByteArray("0") << false;
        QTest::newRow("nonsense") << QByteArray("maybe") << false;
    }

    void builtInReceiptPrinterFollowsTheSwitch()
    {
        QFETCH(QByteArray, value);
        QFETCH(bool, expected);
        if (value.isNull()) {
            qunsetenv("POS_BUILT_IN_RECEIPT_PRINTER");
        } else {
            qputenv("POS_BUILT_IN_RECEIPT_PRINTER", value);
        }
        pos::plugins::LocalDeviceInfo device;
        QCOMPARE(device.HasBuiltInReceiptPrinter(), expected);
        QVERIFY(!device.Model().empty());
        qunsetenv("POS_BUILT_IN_RECEIPT_PRINTER");
    }

    // Only a machine with a print service and a default printer can show this.
    void defaultPrinterIsAmongTheNamedOnes()
    {
        pos::plugins::SystemPrinting printing;
        const std::string default_name = printing.DefaultPrinterName();
        // An empty name means no default printer, and the test is skipped instead of failing.
        if (default_name.empty())
            QSKIP("this machine has no default printer");
        const std::vector<std::string> names = printing.PrinterNames();
        QVERIFY(std::find(names.begin(), names.end(), default_name) != names.end());
    }

    void printingNamesWhatFailed_data()
    {
        QTest::addColumn<bool>("validPdf");
        QTest::addColumn<QString>("printer");
        QTest::addColumn<QString>("reason");
        QTest::newRow("unknown printer") << true << "No Such Printer 42"
                                         << "no printer named \"No Such Printer 42\"";
        // The printer is absent in this row too, yet the PDF error is expected, so the file has to
        // be checked before the printer is looked up.
        QTest::newRow("not a PDF") << false << "No Such Printer 42"
                                   << "cannot be read as a PDF";
    }

    void printingNamesWhatFailed()
    {
        QFETCH(bool, validPdf);
        QFETCH(QString, printer);
        QFETCH(QString, reason);
        pos::plugins::SystemPrinting printing;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("receipt.pdf"));
        if (validPdf) {
            // Leaving this block destroys the painter first and then the writer, which completes
            // the PDF before PrintPdf reads it.
            QPdfWriter writer(path);
            writer.setPageSize(QPageSize(QPageSize::A4));
            QPainter painter(&writer);
            painter.drawText(100, 100, QStringLiteral("Total 12.50"));
        } else {
            // Likewise closed at the end of its block, so the text is on disk in time.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("not a pdf");
        }
        std::string error;
        QVERIFY(!printing.PrintPdf(path.toStdString(), printer.toStdString(), &error));
        QVERIFY2(QString::fromStdString(error).contains(reason), error.c_str());
        // Whatever the reason, the message must also name the file.
        QVERIFY2(QString::fromStdString(error).contains(path), error.c_str());
    }
};

QTEST_MAIN(PluginsTest)
#include "test_plugins.moc"
