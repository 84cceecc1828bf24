/*
 * Checks the rules that turn the texts of a customer form into a message key, a JSON request body
 * and the customer records kept on the till. No store or server takes part: sampleCustomerFields
 * supplies a filled form, workingRecord makes the record that is not yet synced, and
 * acceptedRecord turns it into the one the server has taken. Fields::of leads back from a record
 * to the form, which closes the circle.
 */
#include <QTest>

#include "models/common/json_fields.h"
#include "screens/customer/customer_form_rules.h"

using namespace customerform;

#include "sample_customers.h"

namespace {

// The requestBody rows and the record checks spell out these sample values, so a change to the
// sample has to be repeated there.
Fields filled()
{
    return sampleCustomerFields();
}

Country country(std::int64_t id, const char* name)
{
    Country c;
    c.id = id;
    c.name = name;
    return c;
}

} // namespace

// What the customer forms check, send and keep.
class TestCustomerFormRules : public QObject {
    Q_OBJECT

private slots:
    void validationMessage_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("expected");
        // An empty key means that the form may be sent.
        QTest::newRow("all filled") << "Ada"
                                    << "a@b.c"
                                    << "1"
                                    << "";
        QTest::newRow("only phone empty") << "Ada"
                                          << "a@b.c"
                                          << ""
                                          << "pleaseEnterPhone";
        // With several fields empty one message is given, and phone comes before email and email
        // before name. This row and the ones with email and name empty, or everything empty, fix
        // that order.
        QTest::newRow("name and phone empty") << ""
                                              << "a@b.c"
                                              << ""
                                              << "pleaseEnterPhone";
        QTest::newRow("only email empty") << "Ada"
                                          << ""
                                          << "1"
                                          << "pleaseEnterEmail";
        QTest::newRow("name and email empty") << ""
                                              << ""
                                              << "1"
                                              << "pleaseEnterEmail";
        QTest::newRow("only name empty") << ""
                                         << "a@b.c"
                                         << "1"
                                         << "pleaseEnterName";
        QTest::newRow("all empty") << ""
                                   << ""
                                   << ""
                                   << "pleaseEnterPhone";
        // The texts are not trimmed, so a space counts as filled in.
        QTest::newRow("a single space passes") << " "
                                               << " "
                                               << " "
                                               << "";
    }

    void validationMessage()
    {
        QFETCH(QString, name);
        QFETCH(QString, email);
        QFETCH(QString, phone);
        QFETCH(QString, expected);
        // The fields not set here, such as street and city, stay empty; the row that expects no
        // message shows that they are not required.
        Fields fields;
        fields[Name] = name;
        fields[Email] = email;
        fields[Phone] = phone;
        QCOMPARE(validationMessageKey(fields), expected);
    }

    // Keys in the back office's order, every field under its own key, the country as a number.
    void requestBody_data()
    {
        QTest::addColumn<std::int64_t>("countryId");
        QTest::addColumn<QString>("expected");
        // Written with single quotes for readability; they become double quotes below.
        const QString fields = "'zip':'22201','city':'Arlington','barcode':'CUST-7','vat':'US-99',"
                               "'phone':'+1 555 0100','street':'12 Harbour Street',";
        const QString person = "'name':'Grace Hopper','email':'grace@example.com'}";
        QTest::newRow("with a country") << std::int64_t(21) << "{" + fields + "'country_id':21," + person;
        // With no country chosen the key is still sent, with the number 0 and not null or an empty
        // text.
        QTest::newRow("no country chosen") << std::int64_t(0) << "{" + fields + "'country_id':0," + person;
    }

    void requestBody()
    {
        QFETCH(std::int64_t, countryId);
        QFETCH(QString, expected);
        // Compared as text, because comparing parsed objects could hide a change in the order of
        // the keys. The namespace is spelled out since the test slot of the same name hides the
        // function. Swapping 0x27 for 0x22 works as long as no sample value contains an
        // apostrophe.
        QCOMPARE(QString::fromStdString(json::toText(customerform::requestBody(filled(), countryId))),
                 expected.replace(QChar(0x27), QChar(0x22)));
    }

    void emptyFieldsAreSentAsEmptyText()
    {
        // The form's eight texts must be present even when blank, neither left out nor null.
        const json::Json body = customerform::requestBody(Fields(), 3);
        for (const char* key : {"zip", "city", "barcode", "vat", "phone", "street", "name", "email"})
            QVERIFY(body.at(key) == json::Json(""));
    }

    void workingAndAcceptedRecords()
    {
        const Customer working = workingRecord(filled(), 21);
        // The id -1 holds the place until the server has given one.
        QCOMPARE(working.id, std::optional<std::int64_t>(-1));
        QCOMPARE(working.street, std::optional<std::string>("12 Harbour Street"));
        QCOMPARE(working.city, std::optional<std::string>("Arlington"));
        QCOMPARE(working.zip, std::optional<std::string>("22201"));
        // The form has no field for a mobile number, so the phone number is used for both.
        QCOMPARE(working.mobile, working.phone);
        // The country is kept as a number, while the state and the account position are the text
        // "0". The comparison is on JSON values, so the type counts as well as the content.
        QVERIFY(working.country_id == json::Json(21));
        QVERIFY(working.state_id == json::Json("0"));
        QVERIFY(working.property_account_position_id == json::Json("0"));
        QCOMPARE(working.property_product_pricelist, std::optional<std::int64_t>(0));
        QCOMPARE(working.write_date, std::optional<std::string>(""));
        QCOMPARE(working.sync_status, std::optional<std::string>("unsynced"));

        // Only the id and the sync status are expected to differ from the working record; the name
        // stands for what is carried over.
        const Customer accepted = acceptedRecord(working, 305);
        QCOMPARE(accepted.id, std::optional<std::int64_t>(305));
        QCOMPARE(accepted.sync_status, std::optional<std::string>("synced"));
        QCOMPARE(accepted.name, working.name);
        // A reply without an id leaves the record without one; the store gives the row its own.
        QCOMPARE(acceptedRecord(working, std::nullopt).id, std::optional<std::int64_t>());
    }

    // The edit page starts with what is stored, so unchanged fields are sent as they were.
    void editStartsWithTheStoredValues()
    {
        const Customer stored = acceptedRecord(workingRecord(filled(), 21), 9);
        // The whole list of texts is compared, so a field lost on the way into the record or back
        // out of it fails here.
        QCOMPARE(Fields::of(stored).texts, filled().texts);
        // A customer without values still gives FieldCount texts, so the form can read any field
        // by its index.
        QCOMPARE(Fields::of(Customer()).texts, QStringList(FieldCount, QString()));
    }

    void startingCountry_data()
    {
        // The country is written as JSON text and parsed in the test, which lets one column carry
        // a number, null, false or a list.
        QTest::addColumn<QString>("customerCountry");
        QTest::addColumn<int>("expected");
        QTest::newRow("the customer's country") << "21" << 1;
        QTest::newRow("country 0 starts at the first") << "0" << 0;
        QTest::newRow("unknown country") << "99" << 0;
        QTest::newRow("no country") << "null" << 0;
        QTest::newRow("country held as false") << "false" << 0;
        // The list is not unpacked: 21 is a known country at index 1, yet the form starts at the
        // first one.
        QTest::newRow("country held as a list") << "[21]" << 0;
    }

    void startingCountry()
    {
        QFETCH(QString, customerCountry);
        QFETCH(int, expected);
        // The country looked for stands second, so finding it (1) can be told from falling back to
        // the first (0).
        const std::vector<Country> countries{country(4, "Belgium"), country(21, "France")};
        QCOMPARE(startingCountryIndex(countries, json::parse(customerCountry.toStdString())), expected);
        // With no countries there is no first one to fall back to, and -1 says so.
        QCOMPARE(startingCountryIndex({}, json::Json(21)), -1);
    }
};

QTEST_GUILESS_MAIN(TestCustomerFormRules)
#include "test_customer_form_rules.moc"
