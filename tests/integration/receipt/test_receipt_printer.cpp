/*
 * Drives ReceiptPrinterJob from a built receipt to the delivered bytes, over a loopback socket and
 * into plain files. The tests adjust the sample inputs, turn them into bytes with receiptOf and
 * hand those to print, which blocks until the job reports; then they compare the outcome, the
 * bytes written, or what FakeReceiptPrinter decodes. The fake lives in the same thread, so it
 * accepts, reads and answers only while an event loop runs inside print. The last test checks how
 * a setting is split into a network address or a device file.
 */
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "fake_receipt_printer.h"
#include "receipt_samples.h"
#include "screens/printing/escpos_receipt.h"
#include "screens/printing/receipt_assets.h"
#include "screens/printing/receipt_printer_job.h"

using namespace receiptsamples;
using Outcome = ReceiptPrinterJob::Outcome;

namespace {

QByteArray receiptOf(const ReceiptInputs& in)
{
    return escPosReceipt(buildReceiptContent(in), receiptassets::blackAndWhiteLogo());
}

// Runs one job to its end; the spy's bound only keeps a broken job from hanging the test.
std::pair<Outcome, QString> print(const QString& target, const QByteArray& receipt)
{
    ReceiptPrinterJob job(ReceiptPrinterTarget::parse(target), receipt);
    // The spy is attached before start, and wait counts only signals that arrive while it runs, so
    // the job has to report from the event loop and not from inside start.
    QSignalSpy finished(&job, &ReceiptPrinterJob::finished);
    job.start();
    if (!finished.wait(30000))
        qFatal("the receipt printer job never finished");
    return {finished.first().at(0).value<Outcome>(), finished.first().at(1).toString()};
}

QString spaces(int count)
{
    return QString(count, QLatin1Char(' '));
}

} // namespace

class TestReceiptPrinter : public QObject {
    Q_OBJECT

private slots:
    // The whole receipt as the printer decodes it: styles before each heading, the columns of the
    // rows, the cut, and the drawer's pulse for an order with cash.
    void cashOrderPrintsAndOpensTheDrawer()
    {
        FakeReceiptPrinter printer;
        const auto [outcome, detail] = print(printer.target(), receiptOf(inputs()));
        QCOMPARE(outcome, Outcome::Printed);
        // The image event counts dots: 19 bytes a row times 8 gives 152, over 150 rows. In the
        // item row, "3 x Tea" (7 characters), 24 spaces and "$10" (3) make a line of 34.
        const QStringList events = FakeReceiptPrinter::decode(printer.received());
        // One printed line, with the switches before it, per row.
        // clang-format off
        const QStringList expected{
            "status", "init", "codepage:16", "align:1", "image:152x150", "text:",
            "size:17", "bold:1", "text:Velt Kestrun POS",
            "size:0", "text:tel - +1 555 0100", "text:shop.example",
            "bold:0", "text:--------------------",
            "bold:1", "text:Order 17", "text:2026-03-01 15:04:05",
            "align:0", "text:",
            "text:3 x Tea" + spaces(24) + "$10",
            "text:",
            "text:TOTAL" + spaces(23) + "$30.00",
            "text:Cash" + spaces(23) + "$50.00",
            "text:Bank" + spaces(23) + "$30.00",
            "text:Change" + spaces(21) + "$50.00",
            "text:", "align:1", "bold:0", "text:--------------------",
            "bold:1", "text:servedBy Grace", "text:Ada Lovelace", "text:+44 20 7946 0000",
            "cut", "pulse", "status"};
        // clang-format on
        QCOMPARE(events, expected);
    }

    // Long names go on in the name column alone; a discount has its own row; no cash, no pulse;
    // no customer leaves two empty lines.
    void rowsOfAnOrderWithoutCash()
    {
        ReceiptInputs in = inputs();
        in.order.lines = std::vector<Line>{line("Organic Green Tea Leaves 500g", "1000.5", 1, 12.5, 125.06)};
        in.order.payment_method_id = std::vector<PaymentIds>{paid(2, 80)};
        in.customer.reset();
        FakeReceiptPrinter printer;
        QCOMPARE(print(printer.target(), receiptOf(in)).first, Outcome::Printed);
        const QStringList events = FakeReceiptPrinter::decode(printer.received());
        // The name column is 24 characters wide: "Organic Green Tea" has 17 and takes 7 spaces,
        // and the remainder, "Leaves 500g", has 11 and takes 13.
        const qsizetype item = events.indexOf("text:Organic Green Tea" + spaces(7) + spaces(5) + "$1000.5");
        // indexOf gives -1 for a missing row, so this check must come before events is indexed
        // from item; on failure it prints the whole decoded list.
        QVERIFY2(item > 0, qPrintable(events.join('\n')));
        QCOMPARE(events[item + 1], "text:Leaves 500g" + spaces(13));
        QCOMPARE(events[item + 2], "text:Discount: 12.50%" + spaces(7) + spaces(4) + "125.06");
        QVERIFY(!events.contains("pulse"));
        QCOMPARE(events.mid(events.size() - 4), (QStringList{"text:", "text:", "cut", "status"}));
    }

    // A receipt in Arabic or Chinese: every character code page 1252 lacks prints as one '?' (an emoji
    // too), the euro sign as its byte; control characters in a name reach the printer as '?', never as
    // commands.
    void textOutsideTheCodePage()
    {
        ReceiptInputs in = inputs();
        // The hex escapes end at '@' and 'p', which are not hex digits, so the name really holds
        // ESC @ and ESC p, the starts of the init and pulse commands.
        in.order.lines = std::vector<Line>{line("绿茶", "10"), line("Tea\x1b@\x1bp", "10")};
        in.order.payment_method_id = std::vector<PaymentIds>{paid(2, 80)};
        in.methods = {method(2, "Carte €", "bank")};
        in.customer = customer("محمد علي", std::nullopt);
        in.agentName = "Grace 😀";
        in.translate = [](const QString& key) { return key == "order" ? QStringLiteral("طلب") : english(key); };
        FakeReceiptPrinter printer;
        QCOMPARE(print(printer.target(), receiptOf(in)).first, Outcome::Printed);
        const QStringList events = FakeReceiptPrinter::decode(printer.received());
        // decode reads text as Latin-1, so the euro's byte 0x80 comes back as QChar(0x80). The
        // emoji takes two UTF-16 units in a QString yet must give a single '?'.
        for (const QString& expected :
             {"text:??" + spaces(24 - 2) + spaces(10 - 3) + "$10", "text:Tea?@?p" + spaces(24 - 7) + spaces(7) + "$10",
              "text:Carte " + QString(QChar(0x80)) + spaces(23 - 7) + spaces(4) + "$80.00", QString("text:??? 17"),
              QString("text:servedBy Grace ?"), QString("text:???? ???")})
            QVERIFY2(events.contains(expected), qPrintable(expected + " not in:\n" + events.join('\n')));
        // A second init would mean that the ESC @ in the item name got through as a command.
        QCOMPARE(events.count("init"), 1);
        QVERIFY(!events.contains("pulse"));
    }

    void failuresReachTheCashier_data()
    {
        QTest::addColumn<int>("behaviour");
        QTest::addColumn<Outcome>("outcome");
        QTest::newRow("out of paper")
            << int(FakeReceiptPrinter::Behaviour::OutOfPaper) << Outcome::OutOfPaper;
        // The fake stops once it holds 1000 bytes, which falls before the end of the picture,
        // since 19 by 150 is 2850 bytes. No later status query is answered, and the job has to
        // give up by itself within the 30 seconds that print allows.
        QTest::newRow("stops reading mid-receipt")
            << int(FakeReceiptPrinter::Behaviour::StopsReadingMidReceipt) << Outcome::NotAnswering;
    }

    void failuresReachTheCashier()
    {
        QFETCH(int, behaviour);
        QFETCH(Outcome, outcome);
        FakeReceiptPrinter printer{FakeReceiptPrinter::Behaviour(behaviour)};
        const auto [result, detail] = print(printer.target(), receiptOf(inputs()));
        QCOMPARE(result, outcome);
        QVERIFY(!detail.isEmpty());
    }

    void refusedConnectionIsUnreachable()
    {
        QString target;
        {
            // Listening reserves a free port, and leaving the block destroys the server, so that
            // port then refuses connections. The target is read inside the block because a server
            // that no longer listens reports port 0.
            FakeReceiptPrinter gone;
            target = gone.target();
        }
        QCOMPARE(print(target, receiptOf(inputs())).first, Outcome::Unreachable);
    }

    // A device file takes the bytes as they are; one that cannot be opened is unreachable.
    void deviceFile()
    {
        QTemporaryDir dir;
        const QString device = dir.filePath("lp0");
        // The temporary QFile closes at the end of the statement and leaves an empty file for the
        // job to open.
        QFile(device).open(QIODevice::WriteOnly);
        const QByteArray receipt = receiptOf(inputs());
        QCOMPARE(print(device, receipt).first, Outcome::Printed);
        QFile written(device);
        QVERIFY(written.open(QIODevice::ReadOnly));
        // Comparing the whole file shows that the job adds nothing of its own before or after the
        // receipt.
        QCOMPARE(written.readAll(), receipt);
        // The parent folder does not exist, so the file can be neither opened nor created.
        QCOMPARE(print(dir.filePath("missing/lp0"), receipt).first, Outcome::Unreachable);
    }

    // Each row fills either host and port or the device: a network target leaves the device empty,
    // and a device leaves the host empty and the port 0.
    void targets_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("device");
        QTest::newRow("network") << "192.168.1.50:9100"
                                 << "192.168.1.50" << 9100 << "";
        // Spaces around the setting must not end up in the host or spoil the port.
        QTest::newRow("name") << " printer.local:9100 "
                              << "printer.local" << 9100 << "";
        // The brackets keep the colons of the address apart from the one before the port, and are
        // dropped from the host.
        QTest::newRow("v6") << "[::1]:9100"
                            << "::1" << 9100 << "";
        QTest::newRow("usb device") << "/dev/usb/lp0"
                                    << "" << 0 << "/dev/usb/lp0";
        QTest::newRow("windows port") << "COM3"
                                      << "" << 0 << "COM3";
        // A colon alone does not make a network target: no port number follows it here, and the
        // whole string is expected back as the device path.
        QTest::newRow("windows path") << "C:\\spool\\lp"
                                      << "" << 0 << "C:\\spool\\lp";
    }

    void targets()
    {
        QFETCH(QString, setting);
        QFETCH(QString, host);
        QFETCH(int, port);
        QFETCH(QString, device);
        const ReceiptPrinterTarget target = ReceiptPrinterTarget::parse(setting);
        QCOMPARE(target.host, host);
        QCOMPARE(int(target.port), port);
        QCOMPARE(target.deviceFile, device);
    }
};

QTEST_MAIN(TestReceiptPrinter)
#include "test_receipt_printer.moc"
