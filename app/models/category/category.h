#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "models/common/base_model.h"
#include "models/common/json_fields.h"

// A POS category.
struct Category : json::Record<Category> {
    std::optional<std::int64_t> id;
    std::optional<std::string> name;
    json::Json parent_id;
    std::optional<std::int64_t> product_count;

    // The entry that heads the categories list in memory and selects every product; never stored.
    static Category allProducts();

    static const json::Table<Category> table;
};

struct CategoryResponse : json::Record<CategoryResponse, BaseModel> {
    std::optional<std::int64_t> category_count;
    std::optional<std::vector<Category>> pos_categories;

    static const json::Table<CategoryResponse> table;
};
