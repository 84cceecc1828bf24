/*
 * Drives the new-customer and edit-customer form states through real requests to a demo server,
 * with a new fixture built by init() for each run. A test fills the form with type(), submits it
 * with press(), and then compares two views of the result: the request the server recorded, read
 * through received(), and the record that came back with the saved signal. The message bar is one
 * instance shared by all tests, so it is hidden before each run. Failures are set up as faults on
 * the server side, so the form goes through its ordinary reply handling.
 */
#include <QSignalSpy>
#include <QTest>

#include <memory>

#include "customWidgets/message_bar.h"
#include "screens/common/translate.h"
#include "screens/customer/add_customer_state.h"
#include "screens/customer/edit_customer_state.h"
#include "screens/login/login_key.h"
#include "session_fixture.h"
#include "state/customer_text.h"

using namespace customerform;

#include "sample_customers.h"

namespace {

Country country(std::int64_t id, const char* name)
{
    Country c;
    c.id = id;
    c.name = name;
    return c;
}

// Ids differ from positions: indexes 0, 1 and 2 stand for ids 4, 21 and 33. A form that sent the
// index instead of the id would therefore fail the body comparisons.
std::vector<Country> countries()
{
    return {country(4, "Belgium"), country(21, "France"), country(33, "Spain")};
}

void type(CustomerFormState& form, const Fields& fields)
{
    for (int i = 0; i < FieldCount; ++i)
        form.setField(i, fields.texts[i]);
}

// Each call returns a separate copy, so a test may change its fields, as invalidFormSendsNothing()
// does, without affecting another.
Fields grace()
{
    return sampleCustomerFields();
}

} // namespace

// The new-customer and edit-customer states against the demo back office: the exact body it
// receives, the record the page closes with, and what a refusal or a lost connection leaves.
class TestCustomerForms : public QObject {
    Q_OBJECT

    std::unique_ptr<SessionFixture> fixture;

    // The requests the back office received for one path: method and body text.
    std::vector<std::pair<QString, QString>> received(const QString& path) const
    {
        std::vector<std::pair<QString, QString>> found;
        // The named local keeps the entries alive while the loop refers into them. Targets are
        // compared whole, so a request with a query string would not match a bare path.
        const demo::Json log = fixture->server->state().recorder.requestsJson();
        for (const auto& request : log["requests"]) {
            if (QString::fromStdString(request["target"].get<std::string>()) == path)
                found.emplace_back(QString::fromStdString(request["method"].get<std::string>()),
                                   QString::fromStdString(request["body"].get<std::string>()));
        }
        return found;
    }

    // Presses the button and waits for the answer; the record handed back, if any.
    static std::optional<Customer> press(CustomerFormState& form)
    {
        // Both spies exist before save(), so no signal can slip past them.
        QSignalSpy saved(&form, &CustomerFormState::saved);
        QSignalSpy replied(&form, &CustomerFormState::replied);
        if (!form.save())
            return std::nullopt;
        // Shrunk at once, whatever the server does.
        if (form.buttonText() != QString() || form.buttonRadius() != CustomerFormState::kBusyButtonRadius)
            return std::nullopt;
        // replied ends the wait after a failure as well as a success, so the saved spy decides
        // which it was. That needs saved to be emitted no later than replied.
        if (!replied.wait(20000))
            return std::nullopt;
        if (saved.isEmpty())
            return std::nullopt;
        return customertext::read(saved.first().first());
    }

private slots:
    void init()
    {
        fixture = std::make_unique<SessionFixture>();
        MySharedPref().setLoginKey(makeLoginKey(QStringLiteral("demo"), QStringLiteral("demo")));
        // Without this, a message left by an earlier test could fail the check that a successful
        // save shows none.
        MessageBar::instance().hide();
    }

    // Qt Test calls this after each data row too, also when a check failed, so the next init()
    // never meets the old server.
    void cleanup() { fixture.reset(); }

    // Each field goes under its own key, the keys in the order the back office expects.
    void createSendsTheFieldsUnderTheirKeys()
    {
        AddCustomerState form(countries(), nullptr);
        QCOMPARE(form.countryIndex(), 0);
        type(form, grace());
        form.setCountryIndex(1);
        const std::optional<Customer> created = press(form);
        QVERIFY(created);

        const auto requests = received(QStringLiteral("/kestrun/pos/customer/create"));
        QCOMPARE(requests.size(), std::size_t(1));
        QCOMPARE(requests[0].first, QString("POST"));
        // Compared as text, so key order, spacing and the unquoted country number all count. The
        // literal uses single quotes for legibility; replacing 0x27 with 0x22 turns them into
        // JSON's double quotes.
        const QString expected = "{'zip':'22201','city':'Arlington','barcode':'CUST-7','vat':'US-99',"
                                 "'phone':'+1 555 0100','street':'12 Harbour Street','country_id':21,"
                                 "'name':'Grace Hopper','email':'grace@example.com'}";
        QCOMPARE(requests[0].second, QString(expected).replace(QChar(0x27), QChar(0x22)));

        const auto recorded = fixture->server->state().recorder.customers();
        QCOMPARE(recorded.size(), std::size_t(1));
        // The id must be the one the server assigned, which the form can learn only from the
        // reply.
        QCOMPARE(created->id, std::optional<std::int64_t>(recorded[0]["partner_id"].get<std::int64_t>()));
        QCOMPARE(created->sync_status, std::optional<std::string>("synced"));
        QCOMPARE(created->street, std::optional<std::string>("12 Harbour Street"));
        QCOMPARE(created->city, std::optional<std::string>("Arlington"));
        QCOMPARE(created->zip, std::optional<std::string>("22201"));
        QCOMPARE(created->mobile, std::optional<std::string>("+1 555 0100"));
        QVERIFY(created->country_id == json::Json(21));
        QVERIFY(!MessageBar::instance().shown());
    }

    // With an empty list there is nothing to select, so the index is -1 and the body still carries
    // country_id, as the number 0.
    void createWithoutCountriesSendsCountryZero()
    {
        AddCustomerState form(std::vector<Country>{}, nullptr);
        QCOMPARE(form.countryIndex(), -1);
        type(form, grace());
        QVERIFY(press(form));
        const auto body =
            json::parse(received(QStringLiteral("/kestrun/pos/customer/create"))[0].second.toStdString());
        QVERIFY(body.at("country_id") == json::Json(0));
    }

    // Only the email is missing. save() returns false before anything is sent, so the request log
    // stays empty and the button keeps its label.
    void invalidFormSendsNothing()
    {
        AddCustomerState form(countries(), nullptr);
        Fields fields = grace();
        fields[Email].clear();
        type(form, fields);
        QVERIFY(!form.save());
        QCOMPARE(MessageBar::instance().text(), translate(QStringLiteral("pleaseEnterEmail")));
        QCOMPARE(MessageBar::instance().kind(), MessageBar::Kind::Error);
        QCOMPARE(form.buttonText(), QString("Create"));
        QVERIFY(received(QStringLiteral("/kestrun/pos/customer/create")).empty());
    }

    // The edit page starts with the stored values: changing the phone sends everything else as stored.
    void editSendsTheStoredValuesWithTheChange_data()
    {
        QTest::addColumn<QString>("storedCountry");
        QTest::addColumn<int>("startIndex");
        // A chosenIndex of -1 leaves the country as the form preselected it.
        QTest::addColumn<int>("chosenIndex");
        QTest::addColumn<int>("sentCountry");
        QTest::newRow("own country kept") << "21" << 1 << -1 << 21;
        QTest::newRow("another country chosen") << "21" << 1 << 2 << 33;
        // Id 0 is not in the list, so the form falls back to index 0 and sends id 4, although the
        // test changes only the phone.
        QTest::newRow("country 0 starts at the first") << "0" << 0 << -1 << 4;
    }

    void editSendsTheStoredValuesWithTheChange()
    {
        QFETCH(QString, storedCountry);
        QFETCH(int, startIndex);
        QFETCH(int, chosenIndex);
        QFETCH(int, sentCountry);
        // The 5 is the customer's id: it has to reappear in the request path and in the record
        // handed back.
        Customer stored = acceptedRecord(workingRecord(grace(), 0), 5);
        stored.country_id = json::parse(storedCountry.toStdString());
        stored.write_date = "2024-03-01 09:30:00";

        EditCustomerState form(countries(), nullptr);
        // Unlike the new-customer form, which starts at 0, this one has no country selected until
        // setCustomer() supplies the record.
        QCOMPARE(form.countryIndex(), -1);
        form.setCustomer(customertext::write(stored));
        QCOMPARE(form.fields(), grace().texts);
        QCOMPARE(form.countryIndex(), startIndex);
        form.setField(Phone, "+1 555 0199");
        if (chosenIndex >= 0)
            form.setCountryIndex(chosenIndex);
        const std::optional<Customer> edited = press(form);
        QVERIFY(edited);

        const auto requests = received(QStringLiteral("/kestrun/pos/customer/update/5"));
        QCOMPARE(requests.size(), std::size_t(1));
        QCOMPARE(requests[0].first, QString("PUT"));
        const QString expected = "{'zip':'22201','city':'Arlington','barcode':'CUST-7','vat':'US-99',"
                                 "'phone':'+1 555 0199','street':'12 Harbour Street','country_id':%1,"
                                 "'name':'Grace Hopper','email':'grace@example.com'}";
        QCOMPARE(requests[0].second, QString(expected).replace(QChar(0x27), QChar(0x22)).arg(sentCountry));
        QCOMPARE(edited->id, std::optional<std::int64_t>(5));
        QCOMPARE(edited->phone, std::optional<std::string>("+1 555 0199"));
        QCOMPARE(edited->sync_status, std::optional<std::string>("synced"));
    }

    // A refusal shows the server's reason, a lost connection "error"; either way nothing is handed
    // back and the button comes back for another try, which then succeeds.
    void failureBringsTheButtonBack_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("message");
        QTest::newRow("refused") << "refused"
                                 << "The back office refused the request (demo fault).";
        QTest::newRow("refused without a reason")
            << "refused_without_message" << translate(QStringLiteral("error"));
        QTest::newRow("no connection") << "drop" << translate(QStringLiteral("error"));
        QTest::newRow("error status") << "status500" << translate(QStringLiteral("error"));
        QTest::newRow("not JSON") << "html" << translate(QStringLiteral("error"));
    }

    void failureBringsTheButtonBack()
    {
        QFETCH(QString, mode);
        QFETCH(QString, message);
        // Nothing here removes the fault, so the second press() succeeds only because the first
        // attempt used it up.
        fixture->fail("createCustomer", mode.toLatin1().constData());
        AddCustomerState form(countries(), nullptr);
        type(form, grace());
        // press() gives nullopt for several reasons, so the checks on the message, the button and
        // the fields below establish that this was the expected failure.
        QVERIFY(!press(form));
        QCOMPARE(MessageBar::instance().text(), message);
        QCOMPARE(MessageBar::instance().kind(), MessageBar::Kind::Error);
        QVERIFY(!form.isLoading());
        QCOMPARE(form.buttonText(), QString("Create"));
        QCOMPARE(form.buttonRadius(), CustomerFormState::kButtonRadius);
        QCOMPARE(form.fields(), grace().texts);

        QVERIFY(press(form));
        // One customer after two attempts: the failed one recorded none.
        QCOMPARE(fixture->server->state().recorder.customers().size(), std::size_t(1));
    }

    // A slow answer: the button shrinks at once, the indicator takes its place a moment later.
    void slowAnswerShowsTheIndicator()
    {
        fixture->server->state().faults.set(
            demo::Json{{"operation", "createCustomer"}, {"mode", "slow"}, {"delay_ms", 1500}});
        AddCustomerState form(countries(), nullptr);
        type(form, grace());
        QSignalSpy replied(&form, &CustomerFormState::replied);
        QVERIFY(form.save());
        QVERIFY(!form.isLoading());
        // A second press while the first is under way is turned down.
        QVERIFY(!form.save());
        // The indicator has to appear within the 1500 ms delay. If the answer came first, the wait
        // below would time out, since it notices only new emissions.
        QTRY_VERIFY(form.isLoading());
        QVERIFY(replied.wait(20000));
        QCOMPARE(replied.first().first().toBool(), true);
    }
};

QTEST_GUILESS_MAIN(TestCustomerForms)
#include "test_customer_forms.moc"
