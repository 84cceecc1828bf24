/*
 * Turns the form's texts into the request body and the customer record, and a stored customer back
 * into texts. These functions keep no state, so a page can call them in whatever order it needs. A
 * request uses workingRecord first and acceptedRecord once the server agreed.
 */
#include "screens/customer/customer_form_rules.h"

namespace customerform {

namespace {

// An untouched field becomes an empty text, so the record and the body hold it as present but
// empty.
std::string text(const Fields& fields, Field field)
{
    return fields[field].toStdString();
}

QString fromOptional(const std::optional<std::string>& value)
{
    return value ? QString::fromStdString(*value) : QString();
}

} // namespace

// The order must follow the Field enum, because a position here is also the index into
// Fields::texts.
QStringList fieldKeys()
{
    return {QStringLiteral("promptName"),    QStringLiteral("promptEmail"), QStringLiteral("promptPhone"),
            QStringLiteral("promptStreet"),  QStringLiteral("promptCity"),  QStringLiteral("promptPostcode"),
            QStringLiteral("promptBarcode"), QStringLiteral("promptTax")};
}

// Absent values become empty texts, so the difference between absent and empty is lost once the
// form is sent back.
Fields Fields::of(const Customer& customer)
{
    Fields fields;
    fields[Name] = fromOptional(customer.name);
    fields[Email] = fromOptional(customer.email);
    fields[Phone] = fromOptional(customer.phone);
    fields[Street] = fromOptional(customer.street);
    fields[City] = fromOptional(customer.city);
    fields[Postcode] = fromOptional(customer.zip);
    fields[Barcode] = fromOptional(customer.barcode);
    fields[Tax] = fromOptional(customer.vat);
    return fields;
}

QString validationMessageKey(const Fields& fields)
{
    if (fields[Phone].isEmpty())
        return QStringLiteral("pleaseEnterPhone");
    if (fields[Email].isEmpty())
        return QStringLiteral("pleaseEnterEmail");
    if (fields[Name].isEmpty())
        return QStringLiteral("pleaseEnterName");
    return {};
}

json::Json requestBody(const Fields& fields, std::int64_t countryId)
{
    json::Json body = json::Json::object();
    body["zip"] = text(fields, Postcode);
    body["city"] = text(fields, City);
    body["barcode"] = text(fields, Barcode);
    body["vat"] = text(fields, Tax);
    body["phone"] = text(fields, Phone);
    body["street"] = text(fields, Street);
    body["country_id"] = countryId;
    body["name"] = text(fields, Name);
    body["email"] = text(fields, Email);
    return body;
}

// The id -1 and "unsynced" are placeholders until acceptedRecord replaces them. The form has no
// mobile field, so the phone number serves for both; phone must be set before it is copied.
Customer workingRecord(const Fields& fields, std::int64_t countryId)
{
    Customer c;
    c.id = -1;
    c.name = text(fields, Name);
    c.street = text(fields, Street);
    c.state_id = "0";
    c.city = text(fields, City);
    c.vat = text(fields, Tax);
    c.country_id = countryId;
    c.property_product_pricelist = 0;
    c.phone = text(fields, Phone);
    c.zip = text(fields, Postcode);
    c.property_account_position_id = "0";
    c.email = text(fields, Email);
    c.barcode = text(fields, Barcode);
    c.mobile = c.phone;
    c.write_date = "";
    c.sync_status = "unsynced";
    return c;
}

// Without a partner id the placeholder -1 gives way to no id at all, not to a made-up one.
Customer acceptedRecord(Customer working, std::optional<std::int64_t> partnerId)
{
    working.id = partnerId;
    working.sync_status = "synced";
    return working;
}

// With country ids 5 and 9, a customer country of 9 gives index 1, while 7, 0, a text or null
// gives index 0. Numbers are compared as double, so 9 and 9.0 match alike. A country without an id
// is passed over in the search but can still be the first one.
int startingCountryIndex(const std::vector<Country>& countries, const json::Json& customerCountry)
{
    if (countries.empty())
        return -1;
    if (customerCountry.is_number() && customerCountry.get<double>() > 0) {
        for (std::size_t i = 0; i < countries.size(); ++i) {
            if (countries[i].id && static_cast<double>(*countries[i].id) == customerCountry.get<double>())
                return static_cast<int>(i);
        }
    }
    return 0;
}

} // namespace customerform
