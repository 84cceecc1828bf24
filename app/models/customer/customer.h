#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "models/common/base_model.h"
#include "models/common/json_fields.h"

// One customer as the server sends it, the customers table stores it, and held carts and orders embed it.
struct Customer {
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

    static Customer fromJson(const json::Json& object);
    json::Json toJson() const;
};

// One page of the customer download.
struct CustomerResponse : BaseModel {
    std::optional<std::vector<Customer>> customers;
    std::optional<std::int64_t> customer_count;

    static CustomerResponse fromJson(const json::Json& object);
    // The same from the reply's text, without a document between (see json::readPage).
    static CustomerResponse fromText(std::string_view text);
    json::Json toJson() const;
};

// Reply to creating or editing a customer.
struct AddCustomerResponse : BaseModel {
    std::optional<std::int64_t> partner_id;

    static AddCustomerResponse fromJson(const json::Json& object);
    json::Json toJson() const;
};
