#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "models/common/record_fields.h"

// The fields every server reply carries. Only "success" true counts as accepted.
struct BaseModel : json::Record<BaseModel> {
    std::optional<std::string> message;
    std::optional<bool> success;
    std::optional<std::int64_t> responseCode;

    bool accepted() const { return success.value_or(false); }

    // "message", "success", "responseCode", in that order: the page reader reads them by their place.
    static const json::Table<BaseModel> table;
};
