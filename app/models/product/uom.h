#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "models/common/base_model.h"
#include "models/common/json_fields.h"

// A unit of measure; used only while products are loaded, never stored.
struct UOMModel {
    std::optional<std::int64_t> id;
    std::optional<std::string> name;

    static UOMModel fromJson(const json::Json& object);
    json::Json toJson() const;
};

struct UOMResponse : BaseModel {
    std::optional<std::vector<UOMModel>> uom;

    static UOMResponse fromJson(const json::Json& object);
    json::Json toJson() const;
};
