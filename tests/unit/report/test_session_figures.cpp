#include <QTest>

#include "screens/report/report_money.h"
#include "screens/report/session_report.h"

namespace {

SessionOrder sale(json::Json header, const char* status = "sync")
{
    OrderModel model;
    model.session_id = 7;
    model.orders = std::vector<Order>{Order::fromJson(header)};
    return {model, status};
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
        QTest::newRow("a half as written, below it as a double") << 2.675 << "2.68";
        QTest::newRow("a cent") << 0.005 << "0.01";
        QTest::newRow("below a cent") << -0.004 << "0.00";
        QTest::newRow("negative") << -5.75 << "-5.75";
        QTest::newRow("large") << 123456.789 << "123456.79";
        QTest::newRow("not a number") << std::nan("") << "0.00";
    }

    void cents()
    {
        QFETCH(double, amount);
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
            {OrderModel{}, "unsync"},
        };
        inputs.counted = 10.0;
        const SessionReport report = buildSessionReport(inputs);
        QCOMPARE(report.orders, 3);
        QCOMPARE(report.notUploaded, 2);
        QCOMPARE(report.total, std::int64_t(1700));
        QCOMPARE(report.methods, (std::vector<MethodTotal>{{"Cash", 300}, {"Card", 500}, {"#5", 900}}));
        QCOMPARE(report.cashPayments, std::int64_t(300));
        QCOMPARE(report.expectedCash, std::int64_t(300));
        QCOMPARE(report.difference, std::int64_t(700));
        QVERIFY(report.interim());
    }
};

QTEST_GUILESS_MAIN(TestSessionFigures)
#include "test_session_figures.moc"
