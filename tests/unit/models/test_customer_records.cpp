/*
 * Checks that customer records, pages of customers and the reply to adding a customer survive
 * being read from JSON and written back, and that input of a wrong kind is reported at the right
 * place. Rows choose their record by name through the table of round-trip functions, and the
 * shared helpers do the reading and comparing. Each _data slot fills the rows for the slot whose
 * name it extends.
 */
#include <QTest>

#include "models/customer/customer.h"
#include "record_test_support.h"

namespace {

const RoundTrips records = {
    {"Customer", roundTripOf<Customer>()},
    {"CustomerResponse", roundTripOf<CustomerResponse>()},
    {"AddCustomerResponse", roundTripOf<AddCustomerResponse>()},
};

// A customer read from "{}" writes these 16 keys, and none has a default other than null. The rows
// below swap single null entries for the values they expect.
const char* const kEmptyCustomer =
    R"({"id":null,"name":null,"street":null,"state_id":null,"city":null,"vat":null,"country_id":null,)"
    R"("property_product_pricelist":null,"phone":null,"zip":null,"property_account_position_id":null,)"
    R"("email":null,"barcode":null,"mobile":null,"write_date":null,"sync_status":null})";

} // namespace

class TestCustomerRecords : public QObject {
    Q_OBJECT

private slots:
    void writesEveryKeyInOrder_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");

        // Reference fields keep the shape they arrived in: state_id false, country_id 233 and the
        // pair [1,"Domestic"] come back as sent. The pricelist 2.0 is written as 2, and the key
        // "unknown" is dropped.
        QTest::newRow("customer, keys shuffled, references kept as sent")
            << "Customer"
            << R"({"sync_status":"synced","write_date":"2024-01-02 10:00:00","mobile":"+1 555",)"
               R"("barcode":"C42","email":"ann@example.com","property_account_position_id":[1,"Domestic"],)"
               R"("zip":"1000",)"
               R"("phone":"555","property_product_pricelist":2.0,"country_id":233,"vat":"BE0123",)"
               R"("city":"Town",)"
               R"("state_id":false,"street":"Main 1","name":"Ann","id":12,"unknown":true})"
            << R"({"id":12,"name":"Ann","street":"Main 1","state_id":false,"city":"Town","vat":"BE0123",)"
               R"("country_id":233,"property_product_pricelist":2,"phone":"555","zip":"1000",)"
               R"("property_account_position_id":[1,"Domestic"],"email":"ann@example.com","barcode":"C42",)"
               R"("mobile":"+1 555","write_date":"2024-01-02 10:00:00","sync_status":"synced"})";
        QTest::newRow("nothing known") << "Customer"
                                       << "{}" << kEmptyCustomer;
        // id is a number and loses its empty fraction, 12.0 to 12. The references were sent as
        // text and stay text, so "1" does not turn into 1.
        QTest::newRow("id 12.0 reads 12, text references kept")
            << "Customer"
            << R"({"id":12.0,"state_id":"1","country_id":"21"})"
            << QString(kEmptyCustomer)
                   .replace(R"("id":null)", R"("id":12)")
                   .replace(R"("state_id":null)", R"("state_id":"1")")
                   .replace(R"("country_id":null)", R"("country_id":"21")");
        // The count is cut off, not rounded: 57.9 gives 57, where rounding would give 58. The
        // customers keep their order, 2 before 1.
        QTest::newRow("page, count 57.9 reads 57")
            << "CustomerResponse"
            << R"({"customer_count":57.9,"customers":[{"id":2},{"id":1}],"success":true})"
            << QString(R"({"message":null,"success":true,"responseCode":null,"customers":[%1,%2],)"
                       R"("customer_count":57})")
                   .arg(QString(kEmptyCustomer).replace(R"("id":null)", R"("id":2)"),
                        QString(kEmptyCustomer).replace(R"("id":null)", R"("id":1)"));
        // A list sent as null is accepted and written as null, without an error and without
        // becoming [].
        QTest::newRow("page with customers null")
            << "CustomerResponse"
            << R"({"customers":null,"responseCode":200.0})"
            << R"({"message":null,"success":null,"responseCode":200,"customers":null,"customer_count":null})";
        // partner_id 81.0 comes back as 81, and the missing responseCode is still written, as
        // null.
        QTest::newRow("created")
            << "AddCustomerResponse"
            << R"({"partner_id":81.0,"success":true,"message":"Created"})"
            << R"({"message":"Created","success":true,"responseCode":null,"partner_id":81})";
    }
    void writesEveryKeyInOrder()
    {
        verifyRoundTrip(records);
    }

    void wrongKindNamesRecordAndKey_data()
    {
        addWrongKindColumns();

        // false is accepted for a reference such as state_id, but name takes text, so the same
        // value is an error here.
        QTest::newRow("boolean name") << "Customer"
                                      << R"({"name":false})"
                                      << "Customer"
                                      << "name"
                                      << "Customer.name:";
        // Text is not parsed into a number: "12" fails where 12.0 is accepted.
        QTest::newRow("id as text") << "Customer"
                                    << R"({"id":"12"})"
                                    << "Customer"
                                    << "id"
                                    << "Customer.id:";
        // The first customer is readable, so the path must point at index 1, the second one.
        QTest::newRow("numeric phone inside a page") << "CustomerResponse"
                                                     << R"({"customers":[{"id":1},{"phone":555}]})"
                                                     << "Customer"
                                                     << "phone"
                                                     << "CustomerResponse.customers[1] > Customer.phone:";
        // The count tolerates a fraction, as 57.9 shows above, but not a number in quotes.
        QTest::newRow("count as text") << "CustomerResponse"
                                       << R"({"customer_count":"57"})"
                                       << "CustomerResponse"
                                       << "customer_count"
                                       << "CustomerResponse.customer_count:";
        QTest::newRow("success as text") << "AddCustomerResponse"
                                         << R"({"success":"true"})"
                                         << "AddCustomerResponse"
                                         << "success"
                                         << "AddCustomerResponse.success:";
        // A list in place of the object fails before any key is read, so the path consists of the
        // record name alone.
        QTest::newRow("not an object") << "Customer"
                                       << "[]"
                                       << "Customer"
                                       << ""
                                       << "Customer:";
    }
    void wrongKindNamesRecordAndKey()
    {
        verifyWrongKind(records);
    }
};

// The tests need no window system, so a main function without GUI support is enough.
QTEST_GUILESS_MAIN(TestCustomerRecords)
#include "test_customer_records.moc"
