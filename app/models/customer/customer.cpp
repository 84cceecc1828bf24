#include "models/customer/customer.h"

namespace {
constexpr const char* kCustomer = "Customer";
constexpr const char* kCustomerResponse = "CustomerResponse";
constexpr const char* kAddCustomerResponse = "AddCustomerResponse";
} // namespace

Customer Customer::fromJson(const json::Json& object)
{
    json::requireObject(object, kCustomer);
    Customer c;
    c.id = json::readInteger(object, kCustomer, "id");
    c.name = json::readText(object, kCustomer, "name");
    c.street = json::readText(object, kCustomer, "street");
    c.state_id = json::readAny(object, kCustomer, "state_id");
    c.city = json::readText(object, kCustomer, "city");
    c.vat = json::readText(object, kCustomer, "vat");
    c.country_id = json::readAny(object, kCustomer, "country_id");
    c.property_product_pricelist = json::readInteger(object, kCustomer, "property_product_pricelist");
    c.phone = json::readText(object, kCustomer, "phone");
    c.zip = json::readText(object, kCustomer, "zip");
    c.property_account_position_id = json::readAny(object, kCustomer, "property_account_position_id");
    c.email = json::readText(object, kCustomer, "email");
    c.barcode = json::readText(object, kCustomer, "barcode");
    c.mobile = json::readText(object, kCustomer, "mobile");
    c.write_date = json::readText(object, kCustomer, "write_date");
    c.sync_status = json::readText(object, kCustomer, "sync_status");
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
