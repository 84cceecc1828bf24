/*
 * Builders that return a fresh value, so a test can change its copy without affecting another.
 * sampleCustomer sets four members and leaves the others as Customer's default construction gives
 * them; the form fields are indexed by the names in customerform.
 */
#pragma once

#include <cstdint>

#include "models/customer/customer.h"
#include "screens/customer/customer_form_rules.h"

// Customers and a filled customer form that several test suites start from.
inline Customer sampleCustomer(std::int64_t id, const char* name, const char* phone, const char* street)
{
    Customer c;
    c.id = id;
    c.name = name;
    c.phone = phone;
    c.street = street;
    return c;
}

inline customerform::Fields sampleCustomerFields()
{
    using namespace customerform;
    Fields fields;
    fields[Name] = "Grace Hopper";
    fields[Email] = "grace@example.com";
    fields[Phone] = "+1 555 0100";
    fields[Street] = "12 Harbour Street";
    fields[City] = "Arlington";
    fields[Postcode] = "22201";
    fields[Barcode] = "CUST-7";
    fields[Tax] = "US-99";
    return fields;
}
