/*
 * Checks how a drawer count of coins and bills, or a typed amount, becomes the opening and closing
 * statements. CashCount is first driven alone by short step scripts that run() plays, with its
 * statements compared as JSON text. ClosingBalanceState is then put over a CashCount and fed
 * session replies through figures(), which shows how the expected cash, the difference and the
 * refusal messages follow the count. The last test covers the rule for when an opening count is
 * due. In each case start() has to come first, as it supplies the coins that later steps address
 * by position.
 */
#include <QTest>

#include "customWidgets/message_bar.h"
#include "models/common/json_fields.h"
#include "screens/balanceScreen/cash_count.h"
#include "screens/balanceScreen/closing_balance_state.h"
#include "screens/balanceScreen/opening_balance_gate.h"
#include "screens/common/translate.h"

namespace {

AvailableCoin coin(std::int64_t id, double value, const char* name)
{
    AvailableCoin made;
    made.id = id;
    made.value = value;
    made.name = name;
    return made;
}

// Two coins and a bill, and a second coin under the first one's id.
std::vector<AvailableCoin> drawer()
{
    // Steps name a coin by its position here, not by its id: "count 2 1" means one coin of 0.5,
    // whose id is 10. Positions 0 and 3 share id 8.
    return {coin(8, 10.0, "10"), coin(9, 50.0, "50"), coin(10, 0.5, "0.5"), coin(8, 20.0, "20")};
}

// Steps separated by ";": "begin", "count <coin> <text>", "confirm", "discard", "type <text>",
// "notes <text>".
void run(CashCount& count, const QString& steps, const MoneyPlacement& placement)
{
    // Skipping empty parts lets an empty script mean no steps at all.
    for (const QString& step : steps.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString verb = step.section(QLatin1Char(' '), 0, 0);
        if (verb == QLatin1String("begin"))
            count.beginCount();
        else if (verb == QLatin1String("count"))
            count.setCount(step.section(QLatin1Char(' '), 1, 1).toUInt(), step.section(QLatin1Char(' '), 2));
        else if (verb == QLatin1String("confirm"))
            count.confirmCount(placement);
        else if (verb == QLatin1String("discard"))
            count.discardCount();
        else if (verb == QLatin1String("type"))
            count.typeAmount(step.section(QLatin1Char(' '), 1));
        else if (verb == QLatin1String("notes"))
            count.setNotes(step.section(QLatin1Char(' '), 1));
        else
            QFAIL(qPrintable("unknown step " + step));
    }
}

CashClose figures(const char* text)
{
    return CashClose::fromJson(json::parse(text));
}

// The entry "12" comes before "7" in the text and also in string order, and its coins and
// difference are the ones the screen must use. Its initialValue of 7 is there to be dropped. The
// cash figures agree: 100 opening plus 50 in payments is the 150 expected.
constexpr const char* kSession = R"({"success": true,
  "payment_input": {"12": {"counted": 0.0, "difference": -150.0, "available_coins":
      [{"id": 4, "value": 50.0, "name": "50", "initialValue": 7}]},
    "7": {"counted": 9.0, "difference": 1.0}},
  "orders_details": {"quantity": 4, "amount": 120.0}, "payments_amount": 30.0, "pay_later_amount": 5.0,
  "default_cash_details": {"name": "Cash", "amount": 150.0, "opening": 100.0, "payment_amount": 50.0},
  "other_payment_methods": [{"name": "Bank", "amount": 12.5}]})";

} // namespace

class TestCashCount : public QObject {
    Q_OBJECT

private slots:
    void steps_data()
    {
        // amount and amountText are separate columns because they can differ: counting moves the
        // amount at once, while the text waits for confirm or typing.
        QTest::addColumn<QString>("steps");
        QTest::addColumn<bool>("symbolBefore");
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("amountText");
        QTest::addColumn<QString>("statement");

        // Without any counted coin the statement holds false for "coins", not an empty object.
        QTest::newRow("nothing typed or counted") << "" << true << 0.0 << "0"
                                                  << R"({"coins":false,"openingcash":0.0,"notes":""})";
        // 2 x 10 gives 20. A confirmed total is written as a decimal number, "20.0", whereas typed
        // text such as "25" is kept as typed.
        QTest::newRow("two coins of 10 confirmed")
            << "begin;count 0 2;confirm" << true << 20.0 << "20.0"
            << R"({"coins":{"8":2},"openingcash":20.0,"notes":"Money Details: \n-2x $10.0\n"})";
        QTest::newRow("typing after a count empties the notes and keeps the counts")
            << "begin;count 0 2;confirm;type 25" << true << 25.0 << "25"
            << R"({"coins":{"8":2},"openingcash":25.0,"notes":""})";
        // Typing broke the link between amount and counts, so opening the dialog again clears
        // both. Compare the row below where a count was confirmed and nothing typed: there the
        // counts stay.
        QTest::newRow("the count after typing starts from zero")
            << "begin;count 0 2;confirm;type 25;begin" << true << 0.0 << "0"
            << R"({"coins":false,"openingcash":0.0,"notes":""})";
        // The second entry replaces the first: the amount goes from 20 to 30, not to 50.
        QTest::newRow("2 to 3 adds one coin") << "begin;count 0 2;count 0 3" << true << 30.0 << "0"
                                              << R"({"coins":{"8":3},"openingcash":30.0,"notes":""})";
        // Changing 3 to 2 takes one 50 off the 150. The text and the notes still show the
        // confirmed count, because the new one has not been confirmed.
        QTest::newRow("a confirmed count is kept when the dialog opens again")
            << "begin;count 1 3;confirm;begin;count 1 2" << true << 100.0 << "150.0"
            << R"({"coins":{"9":2},"openingcash":100.0,"notes":"Money Details: \n-3x $50.0\n"})";
        // Discarding goes back to zero, not to the last confirmed count.
        QTest::newRow("discard resets") << "begin;count 0 2;confirm;discard" << true << 0.0 << "0"
                                        << R"({"coins":false,"openingcash":0.0,"notes":""})";
        // The amount's text does become "0.0", but a zero total writes no money details, so notes
        // typed by hand are not overwritten.
        QTest::newRow("a zero total leaves the notes")
            << "begin;notes kept;count 0 0;confirm" << true << 0.0 << "0.0"
            << R"({"coins":false,"openingcash":0.0,"notes":"kept"})";
        QTest::newRow("counts that are not whole numbers are ignored")
            << "begin;count 0 2;count 0 2.5;count 0 x;count 0  " << true << 20.0 << "0"
            << R"({"coins":{"8":2},"openingcash":20.0,"notes":""})";
        QTest::newRow("an unreadable amount keeps the last one and its text")
            << "type 12.5;type 12.5x" << true << 12.5 << "12.5"
            << R"({"coins":false,"openingcash":12.5,"notes":""})";
        // Typing normally empties the notes. The text "0.0" equals the current amount, so it
        // doesn't count as a change and the notes stay.
        QTest::newRow("the amount's own text changes nothing")
            << "notes kept;type 0.0" << true << 0.0 << "0.0"
            << R"({"coins":false,"openingcash":0.0,"notes":"kept"})";
        // The amount takes in both coins, 2 x 10 + 1 x 20 = 40, but the statement is keyed by id
        // and has room for one count under 8.
        QTest::newRow("a repeated id keeps the first coin's count")
            << "begin;count 0 2;count 3 1" << true << 40.0 << "0"
            << R"({"coins":{"8":2},"openingcash":40.0,"notes":""})";
        QTest::newRow("symbol after the amount")
            << "begin;count 2 1;confirm" << false << 0.5 << "0.5"
            << R"({"coins":{"10":1},"openingcash":0.5,"notes":"Money Details: \n-1x 0.5$\n"})";
    }

    void steps()
    {
        QFETCH(QString, steps);
        QFETCH(bool, symbolBefore);
        CashCount count;
        count.start(drawer());
        // Leaving out the third member of MoneyPlacement keeps its default; threeCoinsOfATenth()
        // sets it.
        run(count, steps, MoneyPlacement{QStringLiteral("$"), symbolBefore});
        QTEST(count.amount(), "amount");
        QTEST(count.amountText(), "amountText");
        // Comparing the text and not the values also fixes the order of the fields and the way
        // numbers are written.
        QTEST(QString::fromStdString(json::toText(count.openingStatement())), "statement");
    }

    // Coins add up in cents: three of 0.1 are 0.3 in the field, the total line and the statement.
    void threeCoinsOfATenth()
    {
        CashCount count;
        count.start({coin(1, 0.1, "0.1"), coin(2, 0.05, "0.05")}, 2);
        const MoneyPlacement placement{QStringLiteral("$"), true, 2};
        run(count, QStringLiteral("begin;count 0 1;count 0 2;count 0 3"), placement);
        // QCOMPARE on doubles allows a tiny deviation, so it would accept 0.1 + 0.1 + 0.1 =
        // 0.30000000000000004. The text comparisons below would not.
        QCOMPARE(count.amount(), 0.3);
        QCOMPARE(placement.money(count.amount()), QString("$0.30"));
        count.confirmCount(placement);
        QCOMPARE(count.amountText(), QString("0.3"));
        QCOMPARE(json::toText(count.openingStatement()),
                 std::string(R"({"coins":{"1":3},"openingcash":0.3,"notes":"Money Details: \n-3x $0.1\n"})"));
        QCOMPARE(json::toText(count.closingStatement()), std::string(R"({"coins":{"1":3},"amount":0.3})"));
    }

    // Only finite amounts and counts of zero or more are taken; anything else changes nothing and
    // the cashier is told why.
    void refusedInput_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("message");
        QTest::newRow("nan") << "type nan"
                             << "invalidCashAmount";
        QTest::newRow("NaN") << "type NaN"
                             << "invalidCashAmount";
        QTest::newRow("inf") << "type inf"
                             << "invalidCashAmount";
        QTest::newRow("Infinity") << "type Infinity"
                                  << "invalidCashAmount";
        // 1e3 is a number to ordinary parsers, yet it is refused like the other unreadable
        // amounts.
        QTest::newRow("exponent") << "type 1e3"
                                  << "invalidCashAmount";
        QTest::newRow("negative") << "type -5"
                                  << "invalidCashAmount";
        QTest::newRow("lone minus") << "type -"
                                    << "invalidCashAmount";
        QTest::newRow("negative count") << "count 0 -2"
                                        << "invalidCoinCount";
        QTest::newRow("fractional count") << "count 0 1.5"
                                          << "invalidCoinCount";
        // The digits are fine, but the value is beyond the range of a 32-bit integer.
        QTest::newRow("huge count") << "count 0 99999999999"
                                    << "invalidCoinCount";
    }

    void refusedInput()
    {
        QFETCH(QString, step);
        QFETCH(QString, message);
        CashCount count;
        ClosingBalanceState state(count, MoneyPlacement{QStringLiteral("$"), true, 2}, nullptr);
        // The refused step needs something to damage: two coins of 50 are confirmed first, so
        // amount, text, notes and counts all hold values other than their defaults.
        state.start(figures(kSession));
        state.beginCount();
        state.setCount(0, QStringLiteral("2"));
        state.confirmCount();
        const QString notes = state.notes();
        // Hidden here so that shown() further down can be true only because of the refused step.
        MessageBar::instance().hide();

        if (step.startsWith(QLatin1String("type ")))
            state.typeAmount(step.mid(5));
        else
            state.setCount(0, step.section(QLatin1Char(' '), 2));

        QCOMPARE(count.amount(), 100.0);
        QCOMPARE(state.amountText(), QString("100.0"));
        QCOMPARE(state.notes(), notes);
        QCOMPARE(json::toText(count.closingStatement()), std::string(R"({"coins":{"4":2},"amount":100.0})"));
        QVERIFY(MessageBar::instance().shown());
        QCOMPARE(MessageBar::instance().text(), translate(message));
        // A message that merely repeated its key would pass the comparison above if translate()
        // returned the key too; this line rules that out.
        QVERIFY(MessageBar::instance().text() != message);
    }

    void closingStatementOfCountedBills()
    {
        CashCount count;
        count.start(drawer());
        run(count, QStringLiteral("begin;count 1 3;confirm"), MoneyPlacement{QStringLiteral("$"), true});
        QCOMPARE(count.amountText(), QString("150.0"));
        QVERIFY(count.notes().startsWith("Money Details: "));
        // The closing statement calls the total "amount" and leaves out the notes, unlike the
        // opening one with "openingcash" and "notes".
        QCOMPARE(json::toText(count.closingStatement()), std::string(R"({"coins":{"9":3},"amount":150.0})"));
    }

    void closingScreen_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("counted");
        QTest::addColumn<QString>("difference");
        QTest::addColumn<bool>("hasCoins");
        QTest::addColumn<bool>("opening");
        QTest::addColumn<bool>("cashPayments");

        // The difference starts at -150, the symbol standing before the minus sign, and rises with
        // the amount in the field: typing 150 brings it to 0.00.
        QTest::newRow("before a count") << kSession << ""
                                        << "0.0"
                                        << "$-150.00" << true << true << true;
        QTest::newRow("150 typed") << kSession << "150"
                                   << "150"
                                   << "$0.00" << true << true << true;
        QTest::newRow("unreadable text keeps the amount") << kSession << "15x"
                                                          << "0.0"
                                                          << "$-150.00" << true << true << true;
        // No coins and no expected cash, so the typed 20 is itself the difference. An opening and
        // payments of 0.0 hide their lines.
        QTest::newRow("no payment input")
            << R"({"default_cash_details": {"opening": 0.0, "payment_amount": 0.0}})"
            << "20"
            << "20"
            << "$20.00" << false << false << false;
        // The counted field is empty here, not "0.0" as it is for a session with a payment entry.
        QTest::newRow("empty payment input") << R"({"payment_input": {}})"
                                             << ""
                                             << ""
                                             << "$0.00" << false << false << false;
    }

    void closingScreen()
    {
        QFETCH(QString, reply);
        QFETCH(QString, typed);
        CashCount count;
        ClosingBalanceState state(count, MoneyPlacement{QStringLiteral("$"), true}, nullptr);
        // The temporary byte array lives until the end of this statement, so the pointer stays
        // valid while figures() parses it.
        state.start(figures(reply.toUtf8().constData()));
        // An empty column means that nothing is typed, which is not the same as typing an empty
        // text.
        if (!typed.isEmpty())
            state.typeAmount(typed);
        QTEST(state.amountText(), "counted");
        QTEST(state.differenceText(), "difference");
        QTEST(state.hasCoins(), "hasCoins");
        QTEST(state.showOpening(), "opening");
        QTEST(state.showCashPayments(), "cashPayments");
    }

    void closingSummary()
    {
        CashCount count;
        ClosingBalanceState state(count, MoneyPlacement{QStringLiteral("$"), false}, nullptr);
        state.start(figures(kSession));
        QCOMPARE(state.ordersLabel(), translate("total") + " 4 order");
        QCOMPARE(state.ordersAmount(), QString("120.00$"));
        QCOMPARE(state.cashName(), QString("Cash"));
        QCOMPARE(state.cashExpected(), QString("150.00$"));
        QCOMPARE(state.openingAmount(), QString("100.00$"));
        QCOMPARE(state.cashPaymentsAmount(), QString("50.00$"));
        QCOMPARE(state.otherMethods(), (QVariantList{QVariantMap{{"name", "Bank"}, {"amount", "12.50$"}}}));
        // The first entry's coins, uncounted whatever the reply says.
        QCOMPARE(count.coins().size(), std::size_t(1));
        // The reply said 7 for this coin; start() sets it to 0 so that the cashier counts from
        // nothing.
        QCOMPARE(count.coins().front().initialValue, std::optional<std::int64_t>(0));

        // The same state is started again with an empty reply, and no figure of the first session
        // may remain. A missing quantity reads "null" and a missing amount leaves the bare symbol.
        state.start(figures("{}"));
        QCOMPARE(state.ordersLabel(), translate("total") + " null order");
        QCOMPARE(state.ordersAmount(), QString("$"));
        QCOMPARE(state.cashName(), QString());
        QCOMPARE(state.otherMethods(), QVariantList());
    }

    // The flag and the notes outlive a visit; the amount and the counts do not.
    void aNewVisitKeepsTheFlagAndNotes()
    {
        CashCount count;
        ClosingBalanceState state(count, MoneyPlacement{QStringLiteral("$"), true}, nullptr);
        state.start(figures(kSession));
        state.beginCount();
        state.setCount(0, QStringLiteral("3"));
        state.confirmCount();
        const QString notes = state.notes();
        QVERIFY(notes.startsWith("Money Details: "));

        // The second state is built over the same CashCount, which is what carries the notes
        // across. Its start() loads the coins anew, so the 150 counted before is gone and the
        // difference is back at -150.
        ClosingBalanceState again(count, MoneyPlacement{QStringLiteral("$"), true}, nullptr);
        again.start(figures(kSession));
        QCOMPARE(again.notes(), notes);
        QCOMPARE(again.differenceText(), QString("$-150.00"));
        again.beginCount();
        QCOMPARE(count.coins().front().initialValue, std::optional<std::int64_t>(0));
        again.setCount(0, QStringLiteral("1"));
        // The difference follows the field, which takes the count once it is confirmed.
        QCOMPARE(again.differenceText(), QString("$-150.00"));
        again.confirmCount();
        // One coin of 50 against the 150 expected leaves -100.
        QCOMPARE(again.differenceText(), QString("$-100.00"));
    }

    void openingIsDue_data()
    {
        QTest::addColumn<bool>("appOpened");
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("due");

        // Both conditions are needed: the app's flag and a reply whose success is true. The last
        // row shows that a missing success counts as a refusal.
        QTest::newRow("waiting for its count") << true << R"({"success": true})" << true;
        QTest::newRow("already counted") << false << R"({"success": true})" << false;
        QTest::newRow("refused cash-open data") << true << R"({"success": false})" << false;
        QTest::newRow("no success in the reply") << true << "{}" << false;
    }

    void openingIsDue()
    {
        QFETCH(bool, appOpened);
        QFETCH(QString, reply);
        // due() is called without a gate object, so the rule depends on these two arguments as far
        // as the test is concerned.
        QTEST(OpeningBalanceGate::due(appOpened, CashOpen::fromJson(json::parse(reply.toStdString()))),
              "due");
    }
};

// The guiless variant creates a QCoreApplication, so these tests run without a display; the
// objects under test must therefore not need a window.
QTEST_GUILESS_MAIN(TestCashCount)
#include "test_cash_count.moc"
