#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "models/common/base_model.h"
#include "models/common/json_fields.h"

// One price of a price list. The keys are camel case on the wire.
struct PricelistData {
    std::optional<std::int64_t> productId;
    std::optional<double> price;

    static PricelistData fromJson(const json::Json& object);
    json::Json toJson() const;
};

struct PriceListItem {
    std::optional<std::int64_t> id;
    std::optional<std::string> name;
    std::optional<std::vector<PricelistData>> data;

    static PriceListItem fromJson(const json::Json& object);
    json::Json toJson() const;
};

struct PriceListResponse : BaseModel {
    std::optional<std::vector<PriceListItem>> pricelists;

    static PriceListResponse fromJson(const json::Json& object);
    json::Json toJson() const;
};
