// The report of a cash session over a fixed set of stored orders: every figure, the PDF's text, the
// receipt printer's bytes, and an interim report that changes nothing stored or sent.
#include <QDir>
#include <QProcess>
#include <QQuickItem>
#include <QQuickStyle>
#include <QRegularExpression>
#include <QTest>

#include <memory>


#include "../app_scene.h"
#include "customWidgets/message_bar.h"
#include "customWidgets/navigator.h"
#include "fake_receipt_printer.h"
#include "screens/common/pages.h"
#include "screens/report/report_pages.h"
#include "screens/report/session_clock.h"
#include "screens/report/session_report_state.h"
#include "session_fixture.h"
#include "state/run_currency.h"
#include "storage/database/my_database.h"

namespace {

using json::Json;

// One line as the stored order holds it. discount is a percentage, discountAmount the money taken
// off the whole line, and incl what remains with tax. Tea: 3 x 10.0 is 30, 10 % of that is 3.0,
// and 27 with 10 % tax gives 29.7. Nothing is worked out here, so a caller must pass figures that
// agree.
Json line(const char* name, const char* price, int qty, double discount, double discountAmount, double incl)
{
    return Json{{"display_name", name}, {"price_unit", price},      {"qty", qty},
                {"discount", discount}, {"discountAmount", discountAmount}, {"price_subtotal_incl", incl}};
}

// The amount is what the customer handed over, before any change; method is one of the ids
// inserted in initTestCase: 1 cash, 2 bank, 3 voucher.
Json payment(double amount, int method)
{
    return Json{{"amount", amount}, {"payment_id", method}};
}

// Wraps one order in the envelope the store keeps as text. Apart from the order's name, only
// session_id tells session 7 from session 6. change is the money given back, which has to come off
// the cash taken.
std::string order(int session, const char* name, const char* user, Json lines, const char* total, Json payments,
                  double change, const char* status)
{
    Json header{{"payment_ids", payments},      {"payment_method_id", payments}, {"username", user},
                {"lines", lines},               {"name", name},                  {"amount_total", total},
                {"amount_return", change}};
    return Json{{"config_id", "1"}, {"session_id", session}, {"orders", Json::array({header})}, {"sync_status", status}}
        .dump();
}

// The report's fixed session 7: three orders (one uploaded), cash, bank and a voucher, discounts and
// taxes; and an order of session 6 that must stay out.
void storeOrders()
{
    MyDatabase& db = MyDatabase::db();
    const auto store = [&](const char* name, std::int64_t micros, const char* status, const std::string& content) {
        // Waiting for each insert keeps the orders in the sequence written here, all stored before
        // a report is made.
        db.insertOrder(name, std::to_string(micros), status, content).waitForFinished();
    };
    // Tea 3 x 10.00 less 10 %, 10 % tax: 29.70, paid 50 in cash, 20.30 back.
    store("Order 7-1", 1772438700000000, "sync",
          order(7, "Order 7-1", "3", Json::array({line("Tea", "10.0", 3, 10, 3.0, 29.7)}), "29.7",
                Json::array({payment(50, 1)}), 20.3, "sync"));
    // Cake 2 x 4.50 with 20 % tax and water 1.25 without: 12.05 by bank.
    store("Order 7-2", 1772442300000000, "unsync",
          order(7, "Order 7-2", "3",
                Json::array({line("Cake", "4.5", 2, 0, 0.0, 10.8), line("Water", "1.25", 1, 0, 0.0, 1.25)}),
                "12.05", Json::array({payment(12.05, 2)}), 0.0, "unsync"));
    // Coffee 5 x 2.40 less 12.5 %, 10 % tax: 11.55, a 5.00 voucher and 10 in cash, 3.45 back.
    store("Order 7-3", 1772445900000000, "unsync",
          order(7, "Order 7-3", "9", Json::array({line("Coffee", "2.4", 5, 12.5, 1.5, 11.55)}), "11.55",
                Json::array({payment(5, 3), payment(10, 1)}), 3.45, "unsync"));
    // Same cashier and payment method as session 7, so a report that ignored the session would
    // show gross sales of $152.25 and cash of $136.25.
    store("Order 6-1", 1772352000000000, "sync",
          order(6, "Order 6-1", "3", Json::array({line("Cheese", "100.0", 1, 0, 0.0, 100.0)}), "100.0",
                Json::array({payment(100, 1)}), 0.0, "sync"));
}

constexpr const char* kFigures = R"({"success": true, "opening_notes": "Float from safe",
  "default_cash_details": {"name": "Cash", "amount": 136.25, "opening": 100.0, "payment_amount": 36.25}})";

// Reads a PDF through the external pdftotext tool, which must be on the path. If it cannot start,
// the text comes back empty and the caller's checks fail.
QString pdfText(const QString& file)
{
    QProcess process;
    // -layout keeps a label and its figure on one line, as the patterns in the tests expect; the
    // last dash sends the text to standard output.
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// A row of the receipt printer: 21 characters of label, 12 of figure.
QString printed(const char* label, const char* value)
{
    // Justifying pads but does not cut, so this holds only for labels of up to 21 characters and
    // figures of up to 12. Together they fill the 33 columns of the dashed rule.
    return QStringLiteral("text:") + QString::fromUtf8(label).leftJustified(21) + QString::fromUtf8(value).rightJustified(12);
}

} // namespace

// Both tests run in one application over one store, set up once in initTestCase. openReport pushes
// a fresh report page for each test and cleanup pops it again, while the stored orders and the
// documents folder carry over.
class TestSessionReport : public QObject {
    Q_OBJECT

    std::unique_ptr<SessionFixture> fixture;
    std::unique_ptr<AppScene> scene;
    std::unique_ptr<FakeReceiptPrinter> printer;

    // Opens the report page and returns its state once the figures are ready, or null if the page,
    // the state or the figures do not arrive in time. QVERIFY leaves with a plain return and
    // cannot be used here, so the caller checks the pointer. An empty closedAt parses to an
    // invalid date, which makes the report interim.
    SessionReportState* openReport(const QString& closedAt)
    {
        const CashClose figures = CashClose::fromJson(json::parse(kFigures));
        Navigator::instance().push(Pages::SessionReport,
                                   sessionreport::pageProperties(figures, 130.5, QStringLiteral("Counted twice"),
                                                                 QDateTime::fromString(closedAt, Qt::ISODate)));
        if (!AppScene::waitForPage("sessionReportPage"))
            return nullptr;
        auto* report = Navigator::instance().currentItem()->findChild<SessionReportState*>();
        if (report && !QTest::qWaitFor([report] { return report->ready(); }, 20000))
            return nullptr;
        return report;
    }

    QString documents() const { return fixture->dataDir.filePath(QStringLiteral("documents")); }

    // What the store, the preferences and the back office hold, as text to compare.
    QString snapshot() const
    {
        QString text;
        // With the row id, an order moved to another row shows as well as one whose content
        // changed.
        for (const StoredOrder& stored : MyDatabase::db().getOrders().result())
            text += QString::number(stored.rowId) + QString::fromStdString(stored.order.toJson().dump()) + '\n';
        for (const OrderListing& listing : MyDatabase::db().getOrderListings().result().orders)
            text += QString::fromStdString(listing.name + listing.status) + '\n';
        MySharedPref prefs;
        text += QStringLiteral("%1 %2 %3 %4 %5\n")
                    .arg(prefs.getTotalCash())
                    .arg(prefs.getTotalBank())
                    .arg(prefs.getLastOrderId())
                    .arg(prefs.getAppOpened())
                    .arg(prefs.getSessionId());
        text += QString::fromStdString(fixture->server->state().recorder.requestsJson().dump());
        text += QDir(documents()).entryList(QDir::Files).join(',');
        return text;
    }

private slots:
    void initTestCase()
    {
        // Qt Quick Controls fixes its style when first loaded, so this comes before the
        // application starts.
        QQuickStyle::setStyle(QStringLiteral("Material"));
        fixture = std::make_unique<SessionFixture>();
        printer = std::make_unique<FakeReceiptPrinter>();
        AppSettings settings = AppSettings::current();
        settings.receiptPrinter = printer->target();
        AppSettings::setCurrent(settings);

        MySharedPref prefs;
        Session session;
        session.session_id = 7;
        prefs.saveSession(session);
        POSConfig shop;
        shop.id = 1;
        shop.name = "Main Street";
        prefs.saveShopNameAndId(shop);
        LoginResponse agent;
        agent.user_id = 3;
        agent.agent_name = "Ana";
        prefs.saveAgentData(agent);
        sessionclock::recordOpened(7, QDateTime(QDate(2026, 3, 2), QTime(8, 5)));

        scene = std::make_unique<AppScene>();
        QVERIFY(scene->start(fixture->dataDir.path(), 900, 800, "loginPage"));
        // "before" puts the sign ahead of the whole number, minus included: -5.75 shows as $-5.75.
        RunCurrency::instance().set(QStringLiteral("$"), QStringLiteral("before"));
        MyDatabase& db = MyDatabase::db();
        db.insertPayments({Payment::fromJson(Json{{"id", 1}, {"name", "Cash"}, {"type", "cash"}}),
                                          Payment::fromJson(Json{{"id", 2}, {"name", "Bank"}, {"type", "bank"}}),
                                          Payment::fromJson(Json{{"id", 3}, {"name", "Voucher"}, {"type", "voucher"}})})
            .waitForFinished();
        // Only Ben is inserted as a user; user 3 is the agent saved above. The "Ana, Ben" row
        // draws on both.
        std::vector<User> users{User::fromJson(Json{{"id", 9}, {"name", "Ben"}})};
        db.insertUsers(users).waitForFinished();
        storeOrders();
    }

    void cleanupTestCase()
    {
        // The application goes first, while the printer and the data folder it was given still
        // exist.
        scene.reset();
        printer.reset();
        fixture.reset();
    }

    // A bar left over from one test would lie over the footer buttons of the next page.
    void init() { MessageBar::instance().hide(); }

    void cleanup()
    {
        while (Navigator::instance().depth() > 1)
            Navigator::instance().pop();
    }

    // Every figure, on screen and on paper, and nothing stored, sent or saved by making it.
    void anInterimReportChangesNothing()
    {
        // Taken before the page opens, so that opening, making the PDF and printing all fall
        // inside the comparison.
        const QString before = snapshot();
        SessionReportState* report = openReport(QString());
        QVERIFY(report);
        QVERIFY(report->interim());

        // Worked out from storeOrders: gross 30 + 9 + 1.25 + 12 = 52.25, discounts 3 + 1.50 =
        // 4.50, net 47.75, taxes 2.70 + 1.80 + 1.05 = 5.55, total 53.30. The payment methods add
        // up to the same total because change comes off cash: 36.25 + 12.05 + 5.00. The counted
        // 130.50 against 136.25 leaves -5.75.
        const QList<QStringList> expected{
            {"title", "Interim report", ""},
            {"row", "Shop", "Main Street"},
            {"row", "Session", "7"},
            {"row", "Cashiers", "Ana, Ben"},
            {"row", "Opened at", "2026-03-02 08:05:00"},
            {"row", "Closed at", "-"},
            {"heading", "Sales", ""},
            {"row", "Orders", "3"},
            {"row", "Not uploaded yet", "2"},
            {"row", "Gross sales", "$52.25"},
            {"row", "Discounts", "$4.50"},
            {"row", "Net sales", "$47.75"},
            {"row", "Taxes", "$5.55"},
            {"row", "Total", "$53.30"},
            {"heading", "Totals per payment method", ""},
            {"row", "Cash", "$36.25"},
            {"row", "Bank", "$12.05"},
            {"row", "Voucher", "$5.00"},
            {"heading", "Cash control", ""},
            {"row", "Opening cash", "$100.00"},
            {"row", "Cash payments", "$36.25"},
            {"row", "Expected cash", "$136.25"},
            {"row", "Counted", "$130.50"},
            {"row", "Difference", "$-5.75"},
            {"heading", "Notes", ""},
            {"note", "Opening notes", "Float from safe"},
            {"note", "Closing notes", "Counted twice"},
        };
        QList<QStringList> shown;
        for (const QVariant& line : report->lines()) {
            const QVariantMap map = line.toMap();
            shown << QStringList{map["kind"].toString(), map["label"].toString(), map["value"].toString()};
        }
        QCOMPARE(shown, expected);
        // The index starts at 0 and counts the title and headings too, so 9 is gross sales.
        QTRY_COMPARE(textOf(scene->find("reportValue_9")), QStringLiteral("$52.25"));

        // The PDF says the same.
        QTemporaryDir dir;
        QFile file(dir.filePath("report.pdf"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(report->pdfBytes());
        file.close();
        const QString text = pdfText(file.fileName());
        for (const QStringList& line : expected) {
            // Labels and values are escaped because $ and . have a meaning in a pattern, and \s+
            // takes whatever spacing the layout left. Only rows are matched with their value; the
            // title, headings and notes are looked up by label.
            const QString pattern = QRegularExpression::escape(line[1]) +
                                    (line[0] == "row" ? "\\s+" + QRegularExpression::escape(line[2]) : QString());
            QVERIFY2(text.contains(QRegularExpression(pattern)), qPrintable(pattern + " in\n" + text));
        }

        // The receipt printer gets the same lines.
        scene->click(QStringLiteral("reportReceiptPrinterButton"));
        QTRY_COMPARE(MessageBar::instance().text(), QStringLiteral("The report was sent to the receipt printer."));
        QStringList events = FakeReceiptPrinter::decode(printer->received());
        events.removeAll(QStringLiteral("status"));
        const QString dashes = QStringLiteral("text:") + QString(33, '-');
        // The opening time has 19 characters, too many for the 12 of a figure, so it takes a line
        // of its own, aligned right to column 33. Notes go below their label, indented by two, and
        // a blank line comes before each heading and before the cut.
        const QStringList paper{
            "init", "codepage:16", "align:1", "size:17", "bold:1", "text:Interim report", "size:0", "bold:0",
            "align:0", printed("Shop", "Main Street"), printed("Session", "7"), printed("Cashiers", "Ana, Ben"),
            "text:Opened at", "text:              2026-03-02 08:05:00",
            printed("Closed at", "-"), "text:", "bold:1", "text:Sales", "bold:0", dashes, printed("Orders", "3"),
            printed("Not uploaded yet", "2"), printed("Gross sales", "$52.25"), printed("Discounts", "$4.50"),
            printed("Net sales", "$47.75"), printed("Taxes", "$5.55"), printed("Total", "$53.30"), "text:",
            "bold:1", "text:Totals per payment method", "bold:0", dashes, printed("Cash", "$36.25"),
            printed("Bank", "$12.05"), printed("Voucher", "$5.00"), "text:", "bold:1", "text:Cash control",
            "bold:0", dashes, printed("Opening cash", "$100.00"), printed("Cash payments", "$36.25"),
            printed("Expected cash", "$136.25"), printed("Counted", "$130.50"), printed("Difference", "$-5.75"),
            "text:", "bold:1", "text:Notes", "bold:0", dashes, "text:Opening notes", "text:  Float from safe",
            "text:Closing notes", "text:  Counted twice", "text:", "cut"};
        QCOMPARE(events, paper);
        // Has to come before the save below, which adds a file to the documents folder.
        QCOMPARE(snapshot(), before);

        // Saved only when asked, beside the receipts. The bar over the footer goes first.
        MessageBar::instance().hide();
        QTRY_VERIFY(!scene->shown(QStringLiteral("messageBar")));
        scene->click(QStringLiteral("reportSaveButton"));
        // Checked without a retry: the file has to be written by the time the click returns.
        QVERIFY(QFile::exists(documents() + "/session-7-interim.pdf"));
        QCOMPARE(MessageBar::instance().text(),
                 QStringLiteral("The report was saved as ") + documents() + "/session-7-interim.pdf");
    }

    // A closed session's report carries its closing time and is saved as soon as it is made.
    void theFinalReportIsSaved()
    {
        SessionReportState* report = openReport(QStringLiteral("2026-03-02T17:30:00"));
        QVERIFY(report);
        QVERIFY(!report->interim());
        const QString path = documents() + "/session-7-report.pdf";
        // Nothing is clicked here: the file has to exist by the time the report says it is ready.
        QVERIFY(QFile::exists(path));
        const QString text = pdfText(path);
        QVERIFY2(text.contains("End-of-day report"), qPrintable(text));
        QVERIFY2(text.contains(QRegularExpression("Closed at\\s+2026-03-02 17:30:00")), qPrintable(text));
        QVERIFY2(text.contains(QRegularExpression("Difference\\s+\\$-5\\.75")), qPrintable(text));
    }
};

QTEST_MAIN(TestSessionReport)
#include "test_session_report.moc"
