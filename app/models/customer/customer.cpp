/*
 * Binds JSON keys to the members of the customer records through constant tables, which the
 * generic readers and writers walk. A page of customers can also be read straight from text, using
 * the page shape to find its list and count. Both routes read each customer through the same field
 * table.
 */
#include "models/customer/customer.h"

#include "models/common/page_reader.h"
#include "models/common/record_fields.h"

namespace {
constexpr const char* kCustomer = "Customer";
constexpr const char* kCustomerResponse = "CustomerResponse";
constexpr const char* kAddCustomerResponse = "AddCustomerResponse";

// In the order fromJson reads them, which decides which of two wrong values is reported.
constexpr json::Field<Customer> kCustomerFields[] = {
    {"id", &Customer::id},
    {"name", &Customer::name},
    {"street", &Customer::street},
    {"state_id", &Customer::state_id},
    {"city", &Customer::city},
    {"vat", &Customer::vat},
    {"country_id", &Customer::country_id},
    {"property_product_pricelist", &Customer::property_product_pricelist},
    {"phone", &Customer::phone},
    {"zip", &Customer::zip},
    {"property_account_position_id", &Customer::property_account_position_id},
    {"email", &Customer::email},
    {"barcode", &Customer::barcode},
    {"mobile", &Customer::mobile},
    {"write_date", &Customer::write_date},
    {"sync_status", &Customer::sync_status},
};

// The list stays before the count because the streamed reader reports errors in that order. If
// both are wrong, fromJson and fromText then name "customers" first.
constexpr json::Field<CustomerResponse> kCustomerResponseFields[] = {
    json::listField<&CustomerResponse::customers>("customers"),
    {"customer_count", &CustomerResponse::customer_count},
};

constexpr json::Field<AddCustomerResponse> kAddResponseFields[] = {
    {"partner_id", &AddCustomerResponse::partner_id},
};

// Keys and members must match kCustomerResponseFields, or fromText would fill a page differently
// from fromJson.
const json::PageShape<CustomerResponse, Customer> kCustomerPage = {
    "customers", "customer_count", &CustomerResponse::customers, &CustomerResponse::customer_count};

} // namespace

// Each table only views its field array, so the arrays need static storage.
constinit const json::Table<Customer> Customer::table = {kCustomer, kCustomerFields};
constinit const json::Table<CustomerResponse> CustomerResponse::table = {kCustomerResponse, kCustomerResponseFields};
constinit const json::Table<AddCustomerResponse> AddCustomerResponse::table = {kAddCustomerResponse,
                                                                               kAddResponseFields};

CustomerResponse CustomerResponse::fromText(std::string_view text)
{
    return json::readPage(text, kCustomerPage);
}
