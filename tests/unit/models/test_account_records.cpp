/*
 * Pins how the login, session and first-run records are read from JSON and written back. A row
 * names a record, the table of round trips picks its reader and writer, and the resulting text is
 * compared character by character, so key order and number format count. Failure rows feed in
 * broken replies and check which record and key the RecordError names and what place its message
 * gives. The last tests look at typed fields directly and at a LoginResponse built in code. The
 * tests share only constant data, so they do not depend on the order they run in.
 */
#include <QTest>

#include "models/loginModel/login_response.h"
#include "models/loginModel/session.h"
#include "models/splash/splash_response.h"

#include "record_test_support.h"

using json::Json;

namespace {

// The record column of a row must match one of these keys exactly: the lookup uses at(), which
// throws std::out_of_range for an unknown name, and the failure test catches only RecordError. A
// new record type needs an entry here before a row can use it.
const RoundTrips records = {
    {"LoginResponse", roundTripOf<LoginResponse>()},
    {"POSConfig", roundTripOf<POSConfig>()},
    {"Currency", roundTripOf<Currency>()},
    {"Session", roundTripOf<Session>()},
    {"Config", roundTripOf<Config>()},
    {"User", roundTripOf<User>()},
    {"SplashResponse", roundTripOf<SplashResponse>()},
    {"Country", roundTripOf<Country>()},
};

// Reads the text with the named record's reader and writes it back.
QString roundTripAs(const QString& record, const QString& text)
{
    // Errors raised by the reader pass straight through to the caller, which the failure test
    // relies on.
    return rewritten(records, record, text);
}

// A login reply with nothing set, in the writer's key order and without spaces. Other expected
// texts are derived from it by replacing one key's null, so the spelling must match the writer's
// exactly: a replacement that finds nothing leaves the text unchanged, and the comparison then
// fails.
const char* const emptyLogin =
    R"({"message":null,"success":null,"responseCode":null,"user_id":null,)"
    R"("agent_id":null,"agentProfileImage":null,"agent_name":null,)"
    R"("agent_email":null,"agent_lang":null,"agent_timezone":null,"pos_config":null})";

} // namespace

class TestAccountRecords : public QObject {
    Q_OBJECT

private slots:
    // Values are streamed into the columns by position. All three columns are QString, so swapping
    // input and expected would still compile.
    void roundTrip_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");

        // user_id 12.0 is written as 12, and the keys fall into the writer's order at all three
        // levels: reply, shop and currency. The unknown key extra is dropped without an error.
        QTest::newRow("shop list reply in a shuffled order, 12.0 as an id, unknown key ignored")
            << "LoginResponse"
            << R"({"pos_config": [{"currency": [{"decimal_places": 2, "position": "before", "symbol": "$",)"
               R"( "id": 3}], "display_button_close": false, "display_button_resume": true,)"
               R"( "display_button_new": false, "name": "Main Street", "id": 7, "status": "opened"}],)"
               R"( "agent_timezone": "Europe/Paris", "agent_lang": "fr_FR", "agent_email": "a@b.c",)"
               R"( "agent_name": "Ann", "agentProfileImage": "https://x/a.png", "agent_id": 5,)"
               R"( "user_id": 12.0, "responseCode": 200, "success": true, "message": "ok", "extra": [1]})"
            << R"({"message":"ok","success":true,"responseCode":200,"user_id":12,"agent_id":5,)"
               R"("agentProfileImage":"https://x/a.png","agent_name":"Ann","agent_email":"a@b.c",)"
               R"("agent_lang":"fr_FR","agent_timezone":"Europe/Paris","pos_config":[{"status":"opened",)"
               R"("id":7,"name":"Main Street","display_button_new":false,"display_button_resume":true,)"
               R"("display_button_close":false,"currency":[{"id":3,"symbol":"$","position":"before",)"
               R"("decimal_places":2}]}]})";
        // Absent keys are not left out on writing; each comes back as null.
        QTest::newRow("reply without pos_config")
            << "LoginResponse"
            << R"({"success": false, "message": "no"})"
            << R"({"message":"no","success":false,"responseCode":null,)"
               R"("user_id":null,"agent_id":null,"agentProfileImage":null,)"
               R"("agent_name":null,"agent_email":null,"agent_lang":null,)"
               R"("agent_timezone":null,"pos_config":null})";
        // An explicit null and an absent key mean the same to the reader, so this reply ends up
        // equal to one with nothing set.
        QTest::newRow("nulls read as empty")
            << "LoginResponse"
            << R"({"message": null, "user_id": null, "pos_config": null})" << emptyLogin;
        // An empty list and no list are two different states, [] against null, and the difference
        // must survive the round trip.
        QTest::newRow("empty shop list stays a list")
            << "LoginResponse"
            << R"({"pos_config": []})"
            << QString(emptyLogin).replace(R"("pos_config":null)", R"("pos_config":[])");
        // The id 2.9 is cut to 2, not rounded to 3. A shop fails to read without
        // display_button_new, display_button_close or currency, while status and name may be
        // missing.
        QTest::newRow("shop without status, empty currency list")
            << "POSConfig"
            << R"({"id": 2.9, "display_button_new": true, "display_button_resume": false,)"
               R"( "display_button_close": true, "currency": []})"
            << R"({"status":null,"id":2,"name":null,"display_button_new":true,)"
               R"("display_button_resume":false,"display_button_close":true,"currency":[]})";
        // Unlike a shop, a currency has no required key: an empty object reads and gives four
        // nulls.
        QTest::newRow("currency with nothing")
            << "Currency"
            << "{}"
            << R"({"id":null,"symbol":null,"position":null,"decimal_places":null})";
        // users stands before config in the input and after it in the output. login_number 3.0
        // becomes 3, while the pin keeps its JSON kind: the text stays quoted, and false stays
        // false instead of turning into null.
        QTest::newRow("session with config and cashiers")
            << "Session"
            << R"({"users": [{"agentProfileImage": "p.png", "pos_security_pin": "1234", "name": "Bo", "id": 1},)"
               R"( {"id": 2, "name": "Cy", "pos_security_pin": false}], "config": {"receipt_footer": "Bye",)"
               R"( "to_invoice": true}, "login_number": 3.0, "session_id": 44, "success": true})"
            << R"({"message":null,"success":true,"responseCode":null,"session_id":44,"login_number":3,)"
               R"("config":{"to_invoice":true,"receipt_header":null,"receipt_footer":"Bye"},)"
               R"("users":[{"id":1,"name":"Bo","pos_security_pin":"1234","agentProfileImage":"p.png"},)"
               R"({"id":2,"name":"Cy","pos_security_pin":false,"agentProfileImage":null}]})";
        // The nested config and the cashier list may both be absent. They come back as null, not
        // as an empty object or list.
        QTest::newRow("session with nothing")
            << "Session"
            << "{}"
            << R"({"message":null,"success":null,"responseCode":null,"session_id":null,"login_number":null,)"
               R"("config":null,"users":null})";
        // A missing pin is written as null, which keeps it apart from a pin of false.
        QTest::newRow("pin absent is null")
            << "User"
            << R"({"id": 9})"
            << R"({"id":9,"name":null,"pos_security_pin":null,"agentProfileImage":null})";
        // The pin is not converted to text: a number comes out without quotes. That sets it apart
        // from name, where a number is an error.
        QTest::newRow("pin held as it came, even a number")
            << "User"
            << R"({"pos_security_pin": 1234})"
            << R"({"id":null,"name":null,"pos_security_pin":1234,"agentProfileImage":null})";
        // vat_label may be text or false and passes through as it came. syc_order_limit is a whole
        // number, so 50.0 is written as 50. The user in userst gives no pin and no image, and both
        // are written as null.
        QTest::newRow("first-run data")
            << "SplashResponse"
            << R"({"syc_order_limit": 50.0, "order_prefix": "POS/", "userst": [{"id": 1, "name": "Bo"}],)"
               R"( "countries": [{"vat_label": "VAT", "name": "France", "id": 75},)"
               R"( {"id": 233, "name": "United States", "vat_label": false}], "responseCode": 1})"
            << R"({"message":null,"success":null,"responseCode":1,"countries":[{"id":75,"name":"France",)"
               R"("vat_label":"VAT"},{"id":233,"name":"United States","vat_label":false}],)"
               R"("userst":[{"id":1,"name":"Bo","pos_security_pin":null,"agentProfileImage":null}],)"
               R"("order_prefix":"POS/","syc_order_limit":50})";
        // The text "0" must stay quoted and not turn into a number or false. The letter Ø is
        // written as itself, not as an escape sequence.
        QTest::newRow("country read back from its stored row")
            << "Country"
            << R"({"id": 1, "name": "Ørsted Land", "vat_label": "0"})"
            << R"({"id":1,"name":"Ørsted Land","vat_label":"0"})";
    }
    void roundTrip()
    {
        QFETCH(QString, record);
        QFETCH(QString, input);
        QFETCH(QString, expected);
        QCOMPARE(roundTripAs(record, input), expected);
    }

    void badReplyFailsNamingRecordAndKey_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("failingRecord");
        QTest::addColumn<QString>("failingKey");
        QTest::addColumn<QString>("where");

        // A shop that reads without an error, cut down to the buttons and the currency list. The
        // rows below damage copies of it by text replacement, so their patterns depend on this
        // exact spelling, including the space after each colon.
        const QString shop = R"({"display_button_new": true, "display_button_resume": true,)"
                             R"( "display_button_close": true, "currency": [{"symbol": "$"}]})";
        // A good shop first, so the failure is the second shop's and the message says which.
        auto shops = [&](const QString& second) {
            // The damaged shop lands at index 1, hence pos_config[1] in the expected places. shop
            // is captured by reference, which holds because the lambda is used only inside this
            // function.
            return R"({"success": true, "pos_config": [)" + shop + ", " + second + "]}";
        };
        // Renames the key instead of cutting it out, which keeps the JSON valid without having to
        // mend commas. For example "currency" becomes "unused_currency", an unknown key that the
        // reader ignores, so the real key is absent.
        auto without = [&](const char* key) {
            return QString(shop).replace(QString(R"("%1": )").arg(key), QString(R"("unused_%1": )").arg(key));
        };

        QTest::newRow("shop without display_button_close")
            << "LoginResponse" << shops(without("display_button_close")) << "POSConfig"
            << "display_button_close"
            << "LoginResponse.pos_config[1]";
        // A required button set to null fails just like an absent one, whereas optional fields
        // such as message accept null.
        QTest::newRow("display_button_close null")
            << "LoginResponse"
            << shops(QString(shop).replace(R"("display_button_close": true)",
                                           R"("display_button_close": null)"))
            << "POSConfig"
            << "display_button_close"
            << "LoginResponse.pos_config[1]";
        QTest::newRow("shop without display_button_new")
            << "LoginResponse" << shops(without("display_button_new")) << "POSConfig"
            << "display_button_new"
            << "pos_config[1]";
        QTest::newRow("shop without currency") << "LoginResponse" << shops(without("currency")) << "POSConfig"
                                               << "currency"
                                               << "pos_config[1]";
        // The replacement drops the brackets and leaves a lone currency object: a single item is
        // not accepted in place of a list.
        QTest::newRow("currency not a list")
            << "LoginResponse" << shops(QString(shop).replace(R"([{"symbol": "$"}])", R"({"symbol": "$"})"))
            << "POSConfig"
            << "currency"
            << "pos_config[1]";
        // The quoted dollar sign becomes the number 36, so the fault lies two levels below the
        // reply. The error names the innermost record, Currency, and the message has to give the
        // place in the record that holds it, POSConfig.currency[0].
        QTest::newRow("currency symbol a number")
            << "LoginResponse" << shops(QString(shop).replace(R"("$")", "36")) << "Currency"
            << "symbol"
            << "POSConfig.currency[0]";
        // The replacement turns all three buttons into text, yet the error names
        // display_button_new: reading stops at the first failure, and that button is checked
        // before the other two. As the shop is read on its own, the place begins with POSConfig.
        QTest::newRow("button as text")
            << "POSConfig" << QString(shop).replace("true", R"("true")") << "POSConfig"
            << "display_button_new"
            << "POSConfig.display_button_new";
        // Text that spells a boolean is not converted. The session and first-run replies below are
        // held to the same rule.
        QTest::newRow("success as text") << "LoginResponse"
                                         << R"({"success": "true"})"
                                         << "LoginResponse"
                                         << "success"
                                         << "LoginResponse.success";
        QTest::newRow("session success as text") << "Session"
                                                 << R"({"success": "true"})"
                                                 << "Session"
                                                 << "success"
                                                 << "Session.success";
        QTest::newRow("first-run success as text") << "SplashResponse"
                                                   << R"({"success": "1"})"
                                                   << "SplashResponse"
                                                   << "success"
                                                   << "SplashResponse.success";
        // A whole number may arrive as 12.0, as the round trips show, but not in quotes.
        QTest::newRow("user_id as text") << "LoginResponse"
                                         << R"({"user_id": "12"})"
                                         << "LoginResponse"
                                         << "user_id"
                                         << "LoginResponse.user_id";
        QTest::newRow("pos_config an object") << "LoginResponse"
                                              << R"({"pos_config": {}})"
                                              << "LoginResponse"
                                              << "pos_config"
                                              << "LoginResponse.pos_config";
        // When the value itself is not an object there is no key to blame, so the key is empty and
        // the place is the record name alone.
        QTest::newRow("reply not an object") << "LoginResponse"
                                             << "[]"
                                             << "LoginResponse"
                                             << ""
                                             << "LoginResponse";
        // The first cashier reads well and the second is a bare text, so the place carries index
        // 1: list positions count from zero. User fails as a whole, which leaves the key empty.
        QTest::newRow("cashier not an object") << "Session"
                                               << R"({"users": [{"id": 1}, "Bo"]})"
                                               << "User"
                                               << ""
                                               << "Session.users[1]";
        QTest::newRow("cashier name a number") << "Session"
                                               << R"({"users": [{"name": 5}]})"
                                               << "User"
                                               << "name"
                                               << "Session.users[0]";
        // An empty list does not pass for an empty config. Config fails as a whole, so the key
        // config shows up only in the place and not as the failing key.
        QTest::newRow("config a list") << "Session"
                                       << R"({"config": []})"
                                       << "Config"
                                       << ""
                                       << "Session.config";
        QTest::newRow("country id as text") << "SplashResponse"
                                            << R"({"countries": [{"id": "75"}]})"
                                            << "Country"
                                            << "id"
                                            << "SplashResponse.countries[0]";
        // The place is given without its record name here, which works because it is only searched
        // for inside the message.
        QTest::newRow("order limit as text") << "SplashResponse"
                                             << R"({"syc_order_limit": "50"})"
                                             << "SplashResponse"
                                             << "syc_order_limit"
                                             << "syc_order_limit";
    }
    void badReplyFailsNamingRecordAndKey()
    {
        QFETCH(QString, record);
        QFETCH(QString, input);
        QFETCH(QString, failingRecord);
        QFETCH(QString, failingKey);
        QFETCH(QString, where);
        // QFAIL records a failure and leaves the function when the bad text is read after all.
        // Without it such a row would pass, as the checks sit in the handler.
        try {
            roundTripAs(record, input);
            QFAIL("read without an error");
        } catch (const json::RecordError& error) {
            QCOMPARE(QString::fromStdString(error.record()), failingRecord);
            QCOMPARE(QString::fromStdString(error.key()), failingKey);
            // The place may stand anywhere in the message, so a row can give just its tail, such
            // as pos_config[1]. The whole message is printed when the check fails.
            QVERIFY2(QString(error.what()).contains(where), error.what());
        }
    }

    void readFieldsHoldTheReplysValues()
    {
        // user_id is sent as 12.0 and has to arrive as the whole number 12. The euro sign shows
        // that text outside ASCII is read unchanged.
        const auto reply = LoginResponse::fromJson(json::parse(
            R"({"success": true, "user_id": 12.0, "pos_config": [{"display_button_new": true,)"
            R"( "display_button_resume": false, "display_button_close": false, "currency": [{"symbol": "€"}]}]})"));
        QVERIFY(reply.accepted());
        QCOMPARE(*reply.user_id, 12);
        QCOMPARE(reply.pos_config->size(), size_t(1));
        QVERIFY(reply.pos_config->front().display_button_new);
        QVERIFY(!reply.pos_config->front().display_button_close);
        QCOMPARE(*reply.pos_config->front().currency.front().symbol, std::string("€"));

        // A missing list is an empty optional, not an empty vector, so code that uses pos_config
        // has to test it first. The checks above may dereference it because their reply contains a
        // shop.
        QVERIFY(!LoginResponse::fromJson(json::parse("{}")).pos_config);

        // The pin is held as a JSON value, so its kind is checked before get<bool>: in other
        // replies the same field is text, a number or null.
        const auto cashier = User::fromJson(json::parse(R"({"pos_security_pin": false})"));
        QVERIFY(cashier.pos_security_pin.is_boolean());
        QCOMPARE(cashier.pos_security_pin.get<bool>(), false);

        const auto country = Country::fromJson(json::parse(R"({"vat_label": false})"));
        QVERIFY(country.vat_label.is_boolean());
    }

    void defaultLoginResponseHasEveryFieldEmpty()
    {
        // Together with the row for explicit nulls this shows that an object built in code and a
        // reply with nothing in it are written alike. accepted() must answer false when success
        // was never set.
        QCOMPARE(QString::fromStdString(json::toText(LoginResponse{}.toJson())), QString(emptyLogin));
        QVERIFY(!LoginResponse{}.accepted());

        // The stored user data is built this way: only the three fields set.
        LoginResponse userData;
        userData.agentProfileImage = "p.png";
        userData.agent_name = "Ann";
        userData.agent_email = "a@b.c";
        // The three replacements touch different keys, so their order does not matter. The other
        // eight keys stay null.
        QCOMPARE(QString::fromStdString(json::toText(userData.toJson())),
                 QString(emptyLogin)
                     .replace(R"("agentProfileImage":null)", R"("agentProfileImage":"p.png")")
                     .replace(R"("agent_name":null)", R"("agent_name":"Ann")")
                     .replace(R"("agent_email":null)", R"("agent_email":"a@b.c")"));
    }
};

// Runs the slots under a QCoreApplication, so the tests need no display.
QTEST_GUILESS_MAIN(TestAccountRecords)
#include "test_account_records.moc"
