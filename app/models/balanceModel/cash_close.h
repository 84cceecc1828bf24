#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "models/balanceModel/cash_open.h"
#include "models/loginModel/login_response.h"

struct OrdersDetails {
    std::optional<std::int64_t> quantity;
    std::optional<double> amount;

    static OrdersDetails fromJson(const json::Json& object);
    json::Json toJson() const;
};

// The cash payment method of the session.
struct DefaultCashDetails {
    std::optional<std::string> name;
    std::optional<double> amount;
    std::optional<double> opening;
    std::optional<double> payment_amount;
    // An array held as received, or null.
    json::Json moves;
    std::optional<std::int64_t> id;

    static DefaultCashDetails fromJson(const json::Json& object);
    json::Json toJson() const;
};

// One countable payment method.
struct PaymentInput {
    std::optional<double> counted;
    std::optional<double> difference;
    std::optional<std::int64_t> number;
    std::optional<std::vector<AvailableCoin>> available_coins;

    static PaymentInput fromJson(const json::Json& object);
    json::Json toJson() const;
};

struct OtherPaymentMethod {
    std::optional<std::string> name;
    std::optional<double> amount;
    std::optional<std::int64_t> number;
    std::optional<std::int64_t> id;
    std::optional<std::string> type;

    static OtherPaymentMethod fromJson(const json::Json& object);
    json::Json toJson() const;
};

// The reply of the cash-close data request.
struct CashClose : LoginResponse {
    // Payment method key to its counts, in the reply's key order; the closing screen uses the first.
    std::optional<std::vector<std::pair<std::string, PaymentInput>>> payment_input;
    std::optional<OrdersDetails> orders_details;
    std::optional<double> payments_amount;
    std::optional<double> pay_later_amount;
    std::optional<std::string> opening_notes;
    std::optional<DefaultCashDetails> default_cash_details;
    std::optional<std::vector<OtherPaymentMethod>> other_payment_methods;
    std::optional<bool> is_manager;
    // Kept exactly as received.
    json::Json amount_authorized_diff;

    static CashClose fromJson(const json::Json& object);
    json::Json toJson() const;
};
