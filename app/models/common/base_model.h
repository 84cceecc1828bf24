#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "models/common/json_fields.h"

// The fields every server reply carries. Only "success" true counts as accepted.
struct BaseModel {
    std::optional<std::string> message;
    std::optional<bool> success;
    std::optional<std::int64_t> responseCode;

    bool accepted() const { return success.value_or(false); }

protected:
    void readBase(const json::Json& object, std::string_view record);
    // Writes "message", "success", "responseCode", in that order, into a fresh object.
    void writeBase(json::Json& object) const;
};
