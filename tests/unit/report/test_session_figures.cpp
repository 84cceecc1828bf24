/*
 * Checks how stored orders turn into the figures of a session report. Amounts are doubles in the
 * records and whole cents in the report, so the rounding between them is tested first. A report is
 * then built from three orders and compared figure by figure. Last, the same JSON goes through
 * OrderModel and SaleFigures, which must accept or refuse it alike and agree on the values they
 * share.
 */
#include <QTest>

#include "screens/report/report_money.h"
#include "screens/report/session_report.h"

namespace {

SessionOrder sale(json::Json header, const char* status = "sync")
{
    // The header sits in a list of one, the shape in which a stored order keeps it.
    return {SaleFigures::fromJson({{"session_id", 7}, {"orders", json::Json::array({header})}}), status};
}

Payment method(int id, const char* name, const char* type)
{
    return Payment::fromJson(json::Json{{"id", id}, {"name", name}, {"type", type}});
}

} // namespace

class TestSessionFigures : public QObject {
    Q_OBJECT

private slots:
    // Whole cents, an exact half away from zero, on the double's binary value.
    void cents_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("text");
        QTest::newRow("half up") << 0.125 << "0.13";
        QTest::newRow("half down, negative") << -0.125 << "-0.13";
        // The nearest double to 2.675 lies just below it, so rounding its exact digits would give
        // 2.67; the text expected here is 2.68.
        QTest::newRow("a half as written, below it as a double") << 2.675 << "2.68";
        QTest::newRow("a cent") << 0.005 << "0.01";
        // Rounds to zero cents, which must print without a minus sign.
        QTest::newRow("below a cent") << -0.004 << "0.00";
        QTest::newRow("negative") << -5.75 << "-5.75";
        QTest::newRow("large") << 123456.789 << "123456.79";
        QTest::newRow("not a number") << std::nan("") << "0.00";
    }

    void cents()
    {
        QFETCH(double, amount);
        // QTEST compares with the "text" column of the current row itself, so that column needs no
        // QFETCH.
        QTEST(reportmoney::text(reportmoney::minor(amount)), "text");
    }

    // Change goes back in cash when cash was tendered, otherwise out of the last payment; a method the
    // table no longer has is named by its id; an order without header counts and adds nothing.
    void paymentsAndChange()
    {
        ReportInputs inputs;
        inputs.methods = {method(1, "Cash", "cash"), method(2, "Card", "bank")};
        inputs.orders = {
            sale({{"amount_total", "8.0"},
                  {"amount_return", 2.0},
                  {"payment_method_id", json::Json::array({{{"amount", 5.0}, {"payment_id", 2}},
                                                           {{"amount", 5.0}, {"payment_id", 1}}})}}),
            sale({{"amount_total", "9.0"},
                  {"amount_return", 1.0},
                  {"payment_method_id", json::Json::array({{{"amount", 10.0}, {"payment_id", 5}}})}},
                 "unsync"),
            {SaleFigures{}, "unsync"},
        };
        inputs.counted = 10.0;
        const SessionReport report = buildSessionReport(inputs);
        QCOMPARE(report.orders, 3);
        QCOMPARE(report.notUploaded, 2);
        // 8.00 + 9.00 in cents; the order without header adds nothing here, though it is counted
        // in orders and notUploaded.
        QCOMPARE(report.total, std::int64_t(1700));
        // Cash is 5.00 less the 2.00 of change, and Card keeps its full 5.00. The second order has
        // no cash payment, so its 1.00 of change comes off the 10.00 paid with id 5.
        QCOMPARE(report.methods, (std::vector<MethodTotal>{{"Cash", 300}, {"Card", 500}, {"#5", 900}}));
        QCOMPARE(report.cashPayments, std::int64_t(300));
        QCOMPARE(report.expectedCash, std::int64_t(300));
        // Counted less expected: 1000 - 300. A positive figure means more cash in the drawer than
        // the orders explain.
        QCOMPARE(report.difference, std::int64_t(700));
        QVERIFY(report.interim());
    }
    // The figures are read with the order's own readers: a wrong value in a key they read is refused
    // with the same record and key as the order's reader gives, and a good order gives its figures.
    void figuresReadAsTheOrder_data()
    {
        QTest::addColumn<QByteArray>("content");
        // A good line, also put before the bad one in "second line wrong", so that a reader has to
        // get past it to find the error.
        const QByteArray line = R"({"price_unit":"2.5","qty":3,"discountAmount":0.75})";
        QTest::newRow("whole") << QByteArray(R"({"orders":[{"username":"3","amount_total":"6.75","amount_return":0.25,)"
                                             R"("payment_method_id":[{"amount":7,"payment_id":1}],"lines":[)") + line + "]}]}";
        QTest::newRow("no header") << QByteArray(R"({"orders":[]})");
        QTest::newRow("orders not a list") << QByteArray(R"({"orders":{"lines":[]}})");
        QTest::newRow("header not an object") << QByteArray(R"({"orders":[7]})");
        QTest::newRow("quantity as text") << QByteArray(R"({"orders":[{"lines":[{"qty":"3"}]}]})");
        QTest::newRow("second line wrong") << QByteArray(R"({"orders":[{"lines":[)") + line + R"(,{"discountAmount":"x"}]}]})";
        QTest::newRow("payment amount as text") << QByteArray(R"({"orders":[{"payment_method_id":[{"amount":"7"}]}]})");
        QTest::newRow("total as a list") << QByteArray(R"({"orders":[{"amount_total":[1]}]})");
    }

    void figuresReadAsTheOrder()
    {
        QFETCH(QByteArray, content);
        const json::Json stored = json::parse(content.toStdString());
        // Each reader gets its own try block, so a refusal by the first does not keep the second
        // from running. An empty error means the content was accepted.
        std::optional<std::string> orderError, figuresError;
        std::optional<OrderModel> order;
        std::optional<SaleFigures> sale;
        try {
            order = OrderModel::fromJson(stored);
        } catch (const json::RecordError& error) {
            orderError = error.record() + "." + error.key();
        }
        try {
            sale = SaleFigures::fromJson(stored);
        } catch (const json::RecordError& error) {
            figuresError = error.record() + "." + error.key();
        }
        // Two empty optionals are equal, so this covers acceptance as well as refusal. From here
        // on, an order that was read means that sale was read too, which makes it valid to
        // dereference below.
        QCOMPARE(figuresError, orderError);
        if (!order)
            return;
        const bool header = order->orders && !order->orders->empty();
        QCOMPARE(sale->hasHeader, header);
        if (!header)
            return;
        const Order& first = order->orders->front();
        QCOMPARE(sale->amount_total, first.amount_total);
        QCOMPARE(sale->amount_return, first.amount_return);
        QCOMPARE(sale->username, first.username);
        // A missing list counts as empty, so it equals a payments list of size 0.
        QCOMPARE(sale->payments.size(), first.payment_method_id.value_or(std::vector<PaymentIds>()).size());
        QCOMPARE(sale->lines.size(), first.lines.value_or(std::vector<Line>()).size());
        // The sizes were compared above, so i is valid in both lists, and first.lines is
        // dereferenced only when it holds at least one line.
        for (std::size_t i = 0; i < sale->lines.size(); ++i) {
            QCOMPARE(sale->lines[i].qty, (*first.lines)[i].qty);
            QCOMPARE(sale->lines[i].price_unit, (*first.lines)[i].price_unit);
            QCOMPARE(sale->lines[i].discountAmount, (*first.lines)[i].discountAmount);
        }
    }
};

// Nothing here draws, so a QCoreApplication is enough and the tests run without a display.
QTEST_GUILESS_MAIN(TestSessionFigures)
#include "test_session_figures.moc"
