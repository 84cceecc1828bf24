#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "models/loginModel/login_response.h"

// One coin or bill value that can be counted.
struct AvailableCoin : json::Record<AvailableCoin> {
    std::optional<std::int64_t> id;
    std::optional<double> value;
    std::optional<std::string> name;
    // The counted quantity: a coin made here starts at 0; one read from a reply keeps the reply's
    // value, null when absent.
    std::optional<std::int64_t> initialValue = 0;

    static const json::Table<AvailableCoin> table;
};

// The reply of the cash-open data request.
struct CashOpen : json::Record<CashOpen, LoginResponse> {
    std::optional<double> openingCash;
    std::optional<std::string> notes;
    std::optional<std::vector<AvailableCoin>> available_coins;

    static const json::Table<CashOpen> table;
};
