#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "models/common/base_model.h"
#include "models/common/json_fields.h"

// A payment method; on the payment screen it also holds what the cashier typed for it.
// The five keys are the columns of the payment_methods table.
struct Payment : json::Record<Payment> {
    std::optional<std::int64_t> id;
    std::optional<std::string> name;
    // "cash" and "bank" feed the running totals; other kinds are only shown.
    std::optional<std::string> type;
    std::optional<std::string> amountTendered;
    std::optional<std::string> amountReturned;

    static const json::Table<Payment> table;
};

struct PaymentResponse : json::Record<PaymentResponse, BaseModel> {
    std::optional<std::vector<Payment>> payments;

    static const json::Table<PaymentResponse> table;
};
