#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "models/common/base_model.h"

// One customer as the server sends it, the customers table stores it, and held carts and orders embed it.
struct Customer : json::Record<Customer> {
    std::optional<std::int64_t> id;
    std::optional<std::string> name;
    std::optional<std::string> street;
    json::Json state_id;
    std::optional<std::string> city;
    std::optional<std::string> vat;
    json::Json country_id;
    std::optional<std::int64_t> property_product_pricelist;
    std::optional<std::string> phone;
    std::optional<std::string> zip;
    json::Json property_account_position_id;
    std::optional<std::string> email;
    std::optional<std::string> barcode;
    std::optional<std::string> mobile;
    std::optional<std::string> write_date;
    // "synced" or "unsynced".
    std::optional<std::string> sync_status;

    // Its keys are also the columns of the customers table.
    static const json::Table<Customer> table;
};

// One page of the customer download.
struct CustomerResponse : json::Record<CustomerResponse, BaseModel> {
    std::optional<std::vector<Customer>> customers;
    std::optional<std::int64_t> customer_count;

    static const json::Table<CustomerResponse> table;
    // fromJson from the reply's text, without a document between (see json::readPage).
    static CustomerResponse fromText(std::string_view text);
};

// Reply to creating or editing a customer.
struct AddCustomerResponse : json::Record<AddCustomerResponse, BaseModel> {
    std::optional<std::int64_t> partner_id;

    static const json::Table<AddCustomerResponse> table;
};
