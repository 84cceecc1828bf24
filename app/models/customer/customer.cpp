#include "models/customer/customer.h"

#include "models/common/page_reader.h"

namespace {
constexpr const char* kCustomer = "Customer";
constexpr const char* kCustomerResponse = "CustomerResponse";
constexpr const char* kAddCustomerResponse = "AddCustomerResponse";

// In the order fromJson reads them, which decides which of two wrong values is reported.
const json::FieldReader<Customer> kCustomerFields[] = {
    {"id", json::integerField<Customer, &Customer::id>},
    {"name", json::textField<Customer, &Customer::name>},
    {"street", json::textField<Customer, &Customer::street>},
    {"state_id", json::anyField<Customer, &Customer::state_id>},
    {"city", json::textField<Customer, &Customer::city>},
    {"vat", json::textField<Customer, &Customer::vat>},
    {"country_id", json::anyField<Customer, &Customer::country_id>},
    {"property_product_pricelist", json::integerField<Customer, &Customer::property_product_pricelist>},
    {"phone", json::textField<Customer, &Customer::phone>},
    {"zip", json::textField<Customer, &Customer::zip>},
    {"property_account_position_id", json::anyField<Customer, &Customer::property_account_position_id>},
    {"email", json::textField<Customer, &Customer::email>},
    {"barcode", json::textField<Customer, &Customer::barcode>},
    {"mobile", json::textField<Customer, &Customer::mobile>},
    {"write_date", json::textField<Customer, &Customer::write_date>},
    {"sync_status", json::textField<Customer, &Customer::sync_status>},
};

const json::PageShape<CustomerResponse, Customer> kCustomerPage = {
    kCustomerResponse, "customers", "customer_count", &CustomerResponse::customers, &CustomerResponse::customer_count,
    kCustomer,         kCustomerFields,
};

} // namespace

Customer Customer::fromJson(const json::Json& object)
{
    json::requireObject(object, kCustomer);
    Customer c;
    json::readFields<Customer>(c, kCustomerFields, object, kCustomer);
    return c;
}

json::Json Customer::toJson() const
{
    json::Json j = json::Json::object();
    // Room for all sixteen keys at once: a growing object copies its members, keys and values alike.
    j.get_ref<json::Json::object_t&>().reserve(16);
    j["id"] = json::write(id);
    j["name"] = json::write(name);
    j["street"] = json::write(street);
    j["state_id"] = state_id;
    j["city"] = json::write(city);
    j["vat"] = json::write(vat);
    j["country_id"] = country_id;
    j["property_product_pricelist"] = json::write(property_product_pricelist);
    j["phone"] = json::write(phone);
    j["zip"] = json::write(zip);
    j["property_account_position_id"] = property_account_position_id;
    j["email"] = json::write(email);
    j["barcode"] = json::write(barcode);
    j["mobile"] = json::write(mobile);
    j["write_date"] = json::write(write_date);
    j["sync_status"] = json::write(sync_status);
    return j;
}

CustomerResponse CustomerResponse::fromJson(const json::Json& object)
{
    json::requireObject(object, kCustomerResponse);
    CustomerResponse r;
    r.readBase(object, kCustomerResponse);
    r.customers = json::readList<Customer>(object, kCustomerResponse, "customers");
    r.customer_count = json::readInteger(object, kCustomerResponse, "customer_count");
    return r;
}

json::Json CustomerResponse::toJson() const
{
    json::Json j = json::Json::object();
    writeBase(j);
    j["customers"] = json::writeList(customers);
    j["customer_count"] = json::write(customer_count);
    return j;
}

CustomerResponse CustomerResponse::fromText(std::string_view text)
{
    return json::readPage(text, kCustomerPage);
}

AddCustomerResponse AddCustomerResponse::fromJson(const json::Json& object)
{
    json::requireObject(object, kAddCustomerResponse);
    AddCustomerResponse r;
    r.readBase(object, kAddCustomerResponse);
    r.partner_id = json::readInteger(object, kAddCustomerResponse, "partner_id");
    return r;
}

json::Json AddCustomerResponse::toJson() const
{
    json::Json j = json::Json::object();
    writeBase(j);
    j["partner_id"] = json::write(partner_id);
    return j;
}
