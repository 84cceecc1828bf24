#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "models/common/base_model.h"

// One catalogue entry, and also one cart line: then unit_count is the quantity, discount the percent
// typed, and the prices the line's (possibly edited) prices. Prices are decimal text, never numbers.
// The quantity is whole except for goods sold by weight (models/cart/weighed.h).
struct Product : json::Record<Product> {
    std::optional<std::int64_t> id;
    std::optional<std::int64_t> uom_id;
    // Always has a value: an absent or null key reads as 1.
    double unit_count = 1;
    std::optional<std::string> discount;
    std::optional<std::string> uom_name;
    json::Json to_weight;
    std::optional<std::string> barcode;
    json::Json pos_categ_id;
    std::optional<std::string> image_url;
    std::optional<std::string> price_tax_inclusive;
    std::optional<std::string> price_tax_exclusive;
    std::optional<std::string> unitTax;
    std::optional<std::string> unit_price;
    std::optional<std::string> lst_price;
    std::optional<std::string> display_name;
    std::optional<std::string> default_code;

    // Its keys are also the columns of the products table.
    static const json::Table<Product> table;
};

// One page of the catalogue.
struct ProductResponse : json::Record<ProductResponse, BaseModel> {
    std::optional<std::vector<Product>> products;
    std::optional<std::int64_t> product_count;

    static const json::Table<ProductResponse> table;
    // fromJson from the reply's text, without a document between (see json::readPage).
    static ProductResponse fromText(std::string_view text);
};

// A catalogue record shared by whoever shows it: the grid, a search result and the cart line that
// the record became are one object, so an edit made through any of them is seen by all.
using ProductRef = std::shared_ptr<Product>;
