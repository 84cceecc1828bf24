#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "models/common/base_model.h"
#include "models/loginModel/session.h"

// Also a row of the local country table, read back with the same reader.
struct Country : json::Record<Country> {
    std::optional<std::int64_t> id;
    std::optional<std::string> name;
    // The label of the tax number in that country, or false; held exactly as received.
    json::Json vat_label;

    static const json::Table<Country> table;
};

// The reply of the first-run data request. The server spells the user list "userst".
struct SplashResponse : json::Record<SplashResponse, BaseModel> {
    std::optional<std::vector<Country>> countries;
    std::optional<std::vector<User>> userst;
    std::optional<std::string> order_prefix;
    std::optional<std::int64_t> syc_order_limit;

    static const json::Table<SplashResponse> table;
};
