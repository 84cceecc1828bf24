#pragma once

#include <optional>
#include <string>
#include <vector>

#include "models/common/json_fields.h"
#include "models/customer/customer.h"
#include "models/product/product.h"

// A cart put aside to serve another customer. Its stored row id (StoredHoldCart) tells it apart: two
// carts held in the same second share their date text.
struct HoldCartModel : json::Record<HoldCartModel> {
    std::optional<std::string> date;
    std::optional<Customer> customer;
    // The cart lines, with their quantities, discounts and edited prices.
    std::optional<std::vector<Product>> products;

    static const json::Table<HoldCartModel> table;
};
