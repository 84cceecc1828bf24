#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "models/common/base_model.h"
#include "models/common/json_fields.h"

// A unit of measure; used only while products are loaded, never stored.
struct UOMModel : json::Record<UOMModel> {
    std::optional<std::int64_t> id;
    std::optional<std::string> name;
    // The unit's category as the back office may send it (a name or [id, name]); names weighed goods.
    json::Json category_id;

    static const json::Table<UOMModel> table;
};

struct UOMResponse : json::Record<UOMResponse, BaseModel> {
    std::optional<std::vector<UOMModel>> uom;

    static const json::Table<UOMResponse> table;
};
