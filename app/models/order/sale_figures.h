#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "models/common/json_fields.h"
#include "models/order/order_model.h"

// What a session's report reads of a stored order: its figures, not its names and texts. A session
// holds thousands of orders, and reading only these keys costs little more than parsing the text.
struct SaleFigures {
    struct LineFigures {
        std::optional<std::string> price_unit;
        std::optional<double> qty;
        std::optional<double> discountAmount;

        static LineFigures fromJson(const json::Json& line);
    };

    // False for an order without a header: it counts and adds nothing.
    bool hasHeader = false;
    std::optional<std::string> username;
    std::optional<std::string> amount_total;
    std::optional<double> amount_return;
    std::vector<PaymentIds> payments; // the header's payment_method_id
    std::vector<LineFigures> lines;

    // From a stored order's content ({"orders": [header, ...], ...}); the keys it reads fail as the
    // order's own reader fails on them.
    static SaleFigures fromJson(const json::Json& content);
};
