/*
 * Declares the records of the price list download, nested as reply, list and price entry.
 * pricelist::pricesOf turns a list's entries into a lookup by product id.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "models/common/base_model.h"
#include "models/common/json_fields.h"

// One price of a price list. The keys are camel case on the wire.
struct PricelistData : json::Record<PricelistData> {
    std::optional<std::int64_t> productId;
    std::optional<double> price;

    static const json::Table<PricelistData> table;
};

struct PriceListItem : json::Record<PriceListItem> {
    std::optional<std::int64_t> id;
    std::optional<std::string> name;
    // Absent and empty are different states here, though pricesOf returns no prices for either.
    std::optional<std::vector<PricelistData>> data;

    static const json::Table<PriceListItem> table;
};

struct PriceListResponse : json::Record<PriceListResponse, BaseModel> {
    std::optional<std::vector<PriceListItem>> pricelists;

    static const json::Table<PriceListResponse> table;
};
