/*
 * Pins the JSON form of the cash opening and closing records, with their coins, counted payments
 * and order totals. Text goes through a record's reader and writer and is compared exactly, so key
 * order, null for a missing value and the split between whole and decimal numbers all matter. The
 * opening and closing records carry the login reply's keys ahead of their own, which is why one
 * shared fragment begins several expected texts. Further tests read typed fields directly, set a
 * coin built in code against one that was read, and check what a RecordError says about a broken
 * reply.
 */
#include <QTest>

#include "models/balanceModel/cash_close.h"
#include "models/balanceModel/cash_open.h"

#include "record_test_support.h"

using json::Json;

namespace {

// Nested records have entries of their own, so a row can test one without its container. POSConfig
// is not listed: here it is reached only as part of a CashOpen reply.
const RoundTrips records = {
    {"CashOpen", roundTripOf<CashOpen>()},
    {"AvailableCoin", roundTripOf<AvailableCoin>()},
    {"CashClose", roundTripOf<CashClose>()},
    {"OrdersDetails", roundTripOf<OrdersDetails>()},
    {"DefaultCashDetails", roundTripOf<DefaultCashDetails>()},
    {"PaymentInput", roundTripOf<PaymentInput>()},
    {"OtherPaymentMethod", roundTripOf<OtherPaymentMethod>()},
};

// Reads the text with the named record's reader and writes it back.
QString roundTripAs(const QString& record, const QString& text)
{
    // A RecordError is not handled here, so the failure test can catch it.
    return rewritten(records, record, text);
}

// The eleven login keys with nothing set, as both cash writers put them out first. The braces are
// missing because a row adds the opening one and goes on with a comma and the cash keys. The
// result is one flat object, not a login record nested in a cash record.
const char* const emptyLoginKeys =
    R"("message":null,"success":null,"responseCode":null,"user_id":null,)"
    R"("agent_id":null,"agentProfileImage":null,"agent_name":null,)"
    R"("agent_email":null,"agent_lang":null,"agent_timezone":null,"pos_config":null)";

} // namespace

class TestCashRecords : public QObject {
    Q_OBJECT

private slots:
    void roundTrip_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");

        // The number format follows the field, not the input. openingCash 100 and coin value 1 are
        // decimals and come out as 100.0 and 1.0, while user_id 2.0 is whole and comes out as 2.
        // The second coin has no initialValue and gets null, not zero.
        QTest::newRow("cash open with login keys, shop and coins")
            << "CashOpen"
            << R"({"available_coins": [{"initialValue": 3, "name": "1", "value": 1, "id": 4},)"
               R"( {"id": 5, "value": 0.5, "name": "0.50"}], "notes": "float", "openingCash": 100,)"
               R"( "pos_config": [{"display_button_new": true, "display_button_resume": false,)"
               R"( "display_button_close": false, "currency": []}], "user_id": 2.0, "success": true})"
            << R"({"message":null,"success":true,"responseCode":null,"user_id":2,"agent_id":null,)"
               R"("agentProfileImage":null,"agent_name":null,"agent_email":null,"agent_lang":null,)"
               R"("agent_timezone":null,"pos_config":[{"status":null,"id":null,"name":null,)"
               R"("display_button_new":true,"display_button_resume":false,"display_button_close":false,)"
               R"("currency":[]}],"openingCash":100.0,"notes":"float","available_coins":[{"id":4,)"
               R"("value":1.0,"name":"1","initialValue":3},{"id":5,"value":0.5,"name":"0.50",)"
               R"("initialValue":null}]})";
        // Starting the sum with a QString is what lets + join the pieces, since two plain C
        // strings cannot be added.
        QTest::newRow("cash open without coins")
            << "CashOpen"
            << R"({"openingCash": 12.75})"
            << QString("{") + emptyLoginKeys + R"(,"openingCash":12.75,"notes":null,"available_coins":null})";
        QTest::newRow("coin without initialValue")
            << "AvailableCoin"
            << R"({"id": 1, "value": 0.5, "name": "50c"})"
            << R"({"id":1,"value":0.5,"name":"50c","initialValue":null})";
        // The payment_input keys 12 and 7 keep the order of the reply; sorting them as numbers
        // would swap them. The entries of moves are written back untouched, so the amount stays
        // -5, where typed amounts gain a decimal, 80 to 80.0. Nothing is worked out on the way:
        // entry 7 has a counted amount of 40, yet its difference stays null.
        QTest::newRow("cash close, everything")
            << "CashClose"
            << R"({"amount_authorized_diff": false, "is_manager": true, "other_payment_methods": [{"type": "bank",)"
               R"( "id": 8, "number": 2, "amount": 40, "name": "Card"}], "default_cash_details": {"id": 6,)"
               R"( "moves": [{"name": "tip", "amount": -5}], "payment_amount": 80, "opening": 100.5,)"
               R"( "amount": 180.5, "name": "Cash"}, "opening_notes": "ok", "pay_later_amount": 0,)"
               R"( "payments_amount": 120.25, "orders_details": {"amount": 120, "quantity": 4.0},)"
               R"( "payment_input": {"12": {"available_coins": [{"id": 1, "value": 2, "name": "2",)"
               R"( "initialValue": 0}], "number": 1, "difference": -180.5, "counted": 0},)"
               R"( "7": {"counted": 40}}, "success": true, "message": "done"})"
            << R"({"message":"done","success":true,"responseCode":null,"user_id":null,"agent_id":null,)"
               R"("agentProfileImage":null,"agent_name":null,"agent_email":null,"agent_lang":null,)"
               R"("agent_timezone":null,"pos_config":null,"payment_input":{"12":{"counted":0.0,)"
               R"("difference":-180.5,"number":1,"available_coins":[{"id":1,"value":2.0,"name":"2",)"
               R"("initialValue":0}]},"7":{"counted":40.0,"difference":null,"number":null,)"
               R"("available_coins":null}},"orders_details":{"quantity":4,"amount":120.0},)"
               R"("payments_amount":120.25,"pay_later_amount":0.0,"opening_notes":"ok",)"
               R"("default_cash_details":{"name":"Cash","amount":180.5,"opening":100.5,)"
               R"("payment_amount":80.0,"moves":[{"name":"tip","amount":-5}],"id":6},)"
               R"("other_payment_methods":[{"name":"Card","amount":40.0,"number":2,"id":8,"type":"bank"}],)"
               R"("is_manager":true,"amount_authorized_diff":false})";
        // No key of a cash close is required: an empty reply reads, and the nine closing keys
        // follow the login keys as null.
        QTest::newRow("cash close with nothing")
            << "CashClose"
            << "{}"
            << QString("{") + emptyLoginKeys +
                   R"(,"payment_input":null,"orders_details":null,"payments_amount":null,)"
                   R"("pay_later_amount":null,"opening_notes":null,"default_cash_details":null,)"
                   R"("other_payment_methods":null,"is_manager":null,"amount_authorized_diff":null})";
        // payment_input is written as an object even without entries. It must turn into neither
        // null nor a list.
        QTest::newRow("empty payment_input stays an object")
            << "CashClose"
            << R"({"payment_input": {}})"
            << QString("{") + emptyLoginKeys +
                   R"(,"payment_input":{},"orders_details":null,"payments_amount":null,)"
                   R"("pay_later_amount":null,"opening_notes":null,"default_cash_details":null,)"
                   R"("other_payment_methods":null,"is_manager":null,"amount_authorized_diff":null})";
        // The two fields treat numbers in opposite ways: quantity is whole and drops the decimal,
        // 4.0 to 4, while amount gains one, 120 to 120.0.
        QTest::newRow("orders 4.0 and 120") << "OrdersDetails"
                                            << R"({"quantity": 4.0, "amount": 120})"
                                            << R"({"quantity":4,"amount":120.0})";
        // The fraction is lost without an error: 4.9 reads as 4, not 5.
        QTest::newRow("fractional quantity cut toward zero") << "OrdersDetails"
                                                             << R"({"quantity": 4.9})"
                                                             << R"({"quantity":4,"amount":null})";
        // moves is given as null and the other keys are left out. Both ways of sending nothing end
        // as null.
        QTest::newRow("moves absent or null") << "DefaultCashDetails"
                                              << R"({"moves": null})"
                                              << R"({"name":null,"amount":null,"opening":null,)"
                                                 R"("payment_amount":null,"moves":null,"id":null})";
        // The input order is type, name, id, but the writer's own order decides the result. The id
        // 3.0 is a whole number and is written as 3.
        QTest::newRow("other method in writer order")
            << "OtherPaymentMethod"
            << R"({"type": "pay_later", "name": "Account", "id": 3.0})"
            << R"({"name":"Account","amount":null,"number":null,"id":3,"type":"pay_later"})";
    }
    void roundTrip()
    {
        QFETCH(QString, record);
        QFETCH(QString, input);
        QFETCH(QString, expected);
        QCOMPARE(roundTripAs(record, input), expected);
    }

    // This field is held as raw JSON, so a boolean, a number, a text and an object must each come
    // back as the same kind. The column serves both as input and as expected output, which is why
    // its texts hold no spaces: the writer adds none.
    void authorizedDiffIsKeptExactly_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("false") << "false";
        QTest::newRow("number") << "2.5";
        QTest::newRow("text") << R"("10")";
        // b must still stand before a in the result, so keys inside a raw value keep the order
        // they came in and are not sorted.
        QTest::newRow("object") << R"({"b":1,"a":[true]})";
    }
    void authorizedDiffIsKeptExactly()
    {
        QFETCH(QString, value);
        // The value is inserted without quotes, so false becomes a JSON boolean. The text row
        // brings its own quotes.
        const auto cash = CashClose::fromJson(
            json::parse(QString(R"({"amount_authorized_diff": %1})").arg(value).toStdString()));
        QCOMPARE(QString::fromStdString(json::toText(cash.amount_authorized_diff)), value);
    }

    void readFieldsHoldTheReplysValues()
    {
        const auto close = CashClose::fromJson(json::parse(
            R"({"payment_input": {"12": {"counted": 1}, "7": {"counted": 2}}, "amount_authorized_diff": false,)"
            R"( "orders_details": {"quantity": 4.0, "amount": 120}})"));
        // payment_input is a sequence of key and value pairs in the order of the reply: 12 with a
        // counted amount of 1 comes first, 7 with 2 comes last. Code that looks for one key has to
        // search for it.
        QCOMPARE(close.payment_input->size(), size_t(2));
        QCOMPARE(close.payment_input->front().first, std::string("12"));
        QCOMPARE(*close.payment_input->front().second.counted, 1.0);
        QCOMPARE(close.payment_input->back().first, std::string("7"));
        QCOMPARE(*close.orders_details->quantity, 4);
        QCOMPARE(*close.orders_details->amount, 120.0);
        // false is a real value here and must stay distinct from the null that stands for an
        // absent key.
        QVERIFY(close.amount_authorized_diff.is_boolean());
        QCOMPARE(close.amount_authorized_diff.get<bool>(), false);

        // The coin is sent with an id alone. Its initialValue ends up empty although a coin built
        // in code starts at 0, so the reader does not leave the default in place for an absent
        // key.
        const auto open = CashOpen::fromJson(json::parse(R"({"available_coins": [{"id": 1}]})"));
        QVERIFY(!open.available_coins->front().initialValue);
        QVERIFY(!CashOpen::fromJson(json::parse("{}")).available_coins);
    }

    void coinMadeByTheProgramStartsAtZero()
    {
        // The default of 0 belongs to coins built in code, and the other three fields start empty
        // and are written as null. In the written text, 0 against null therefore tells such a coin
        // from one that was read without the key.
        AvailableCoin coin;
        QCOMPARE(*coin.initialValue, 0);
        QCOMPARE(QString::fromStdString(json::toText(coin.toJson())),
                 QString(R"({"id":null,"value":null,"name":null,"initialValue":0})"));
    }

    // record and failingRecord differ when the fault lies in a nested record: the first picks the
    // reader, the second is the record the error must name.
    void badReplyFailsNamingRecordAndKey_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("failingRecord");
        QTest::addColumn<QString>("failingKey");
        QTest::addColumn<QString>("where");

        // success is one of the login keys, but the error names CashOpen, the record being read,
        // and not LoginResponse.
        QTest::newRow("cash open success as text") << "CashOpen"
                                                   << R"({"success": "true"})"
                                                   << "CashOpen"
                                                   << "success"
                                                   << "CashOpen.success";
        // Shops inside a cash reply must have their required keys as they do at login.
        // display_button_close is missing too, but the error stops at display_button_new.
        QTest::newRow("cash open shop without a required button")
            << "CashOpen"
            << R"({"pos_config": [{"display_button_resume": true, "currency": []}]})"
            << "POSConfig"
            << "display_button_new"
            << "CashOpen.pos_config[0]";
        // Decimal amounts in quotes are refused just like whole numbers in quotes, both in the
        // record itself and, in the next row, inside a coin.
        QTest::newRow("opening cash as text") << "CashOpen"
                                              << R"({"openingCash": "100"})"
                                              << "CashOpen"
                                              << "openingCash"
                                              << "CashOpen.openingCash";
        QTest::newRow("coin value as text") << "CashOpen"
                                            << R"({"available_coins": [{"value": "0.5"}]})"
                                            << "AvailableCoin"
                                            << "value"
                                            << "CashOpen.available_coins[0]";
        QTest::newRow("cash close success as text") << "CashClose"
                                                    << R"({"success": "false"})"
                                                    << "CashClose"
                                                    << "success"
                                                    << "CashClose.success";
        // The list is refused although it holds an object, because entries need keys. No entry has
        // been read at that point, so the error belongs to CashClose and not to PaymentInput.
        QTest::newRow("payment_input a list") << "CashClose"
                                              << R"({"payment_input": [{}]})"
                                              << "CashClose"
                                              << "payment_input"
                                              << "CashClose.payment_input";
        // An entry's key is joined to the place with a dot, payment_input.7, where a list would
        // show an index in brackets. Entry 12 is an empty object and reads without an error, so
        // the failure is that of 7.
        QTest::newRow("payment_input entry not an object") << "CashClose"
                                                           << R"({"payment_input": {"12": {}, "7": 40}})"
                                                           << "PaymentInput"
                                                           << ""
                                                           << "CashClose.payment_input.7";
        // The coin lies inside a payment entry, which lies inside the cash close. The row checks
        // the place within the nearest container, PaymentInput, instead of a path from the top.
        QTest::newRow("payment_input coin id as text")
            << "CashClose"
            << R"({"payment_input": {"12": {"available_coins": [{"id": "1"}]}}})"
            << "AvailableCoin"
            << "id"
            << "PaymentInput.available_coins[0]";
        // A single nested record shows up in the place under its key, without an index. The field
        // at fault, quantity, is reported as the key.
        QTest::newRow("orders quantity as text") << "CashClose"
                                                 << R"({"orders_details": {"quantity": "4"}})"
                                                 << "OrdersDetails"
                                                 << "quantity"
                                                 << "CashClose.orders_details";
        // The entries of moves are kept as they came, but moves itself still has to be a list.
        QTest::newRow("moves an object") << "CashClose"
                                         << R"({"default_cash_details": {"moves": {}}})"
                                         << "DefaultCashDetails"
                                         << "moves"
                                         << "CashClose.default_cash_details";
        // type must be text: the number 1 is refused, not turned into "1".
        QTest::newRow("other method type a number") << "CashClose"
                                                    << R"({"other_payment_methods": [{"type": 1}]})"
                                                    << "OtherPaymentMethod"
                                                    << "type"
                                                    << "CashClose.other_payment_methods[0]";
        // is_manager has to be a boolean, unlike amount_authorized_diff, which keeps a text or a
        // number as it came.
        QTest::newRow("is_manager as text") << "CashClose"
                                            << R"({"is_manager": "yes"})"
                                            << "CashClose"
                                            << "is_manager"
                                            << "CashClose.is_manager";
    }
    void badReplyFailsNamingRecordAndKey()
    {
        QFETCH(QString, record);
        QFETCH(QString, input);
        QFETCH(QString, failingRecord);
        QFETCH(QString, failingKey);
        QFETCH(QString, where);
        // A row passes only through the handler, since QFAIL ends the test if the bad text is
        // read. There the record and the key must match exactly, while the place need only occur
        // in the message.
        try {
            roundTripAs(record, input);
            QFAIL("read without an error");
        } catch (const json::RecordError& error) {
            QCOMPARE(QString::fromStdString(error.record()), failingRecord);
            QCOMPARE(QString::fromStdString(error.key()), failingKey);
            QVERIFY2(QString(error.what()).contains(where), error.what());
        }
    }
};

// The generated main runs the private slots, and a slot with the suffix _data supplies the rows
// for its namesake instead of running as a test. Renaming one of a pair means renaming the other.
QTEST_GUILESS_MAIN(TestCashRecords)
#include "test_cash_records.moc"
