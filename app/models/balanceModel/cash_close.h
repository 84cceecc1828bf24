#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "models/balanceModel/cash_open.h"
#include "models/loginModel/login_response.h"

struct OrdersDetails : json::Record<OrdersDetails> {
    std::optional<std::int64_t> quantity;
    std::optional<double> amount;

    static const json::Table<OrdersDetails> table;
};

// The cash payment method of the session.
struct DefaultCashDetails : json::Record<DefaultCashDetails> {
    std::optional<std::string> name;
    std::optional<double> amount;
    std::optional<double> opening;
    std::optional<double> payment_amount;
    // An array held as received, or null.
    json::Json moves;
    std::optional<std::int64_t> id;

    static const json::Table<DefaultCashDetails> table;
};

// One countable payment method.
struct PaymentInput : json::Record<PaymentInput> {
    std::optional<double> counted;
    std::optional<double> difference;
    std::optional<std::int64_t> number;
    std::optional<std::vector<AvailableCoin>> available_coins;

    static const json::Table<PaymentInput> table;
};

struct OtherPaymentMethod : json::Record<OtherPaymentMethod> {
    std::optional<std::string> name;
    std::optional<double> amount;
    std::optional<std::int64_t> number;
    std::optional<std::int64_t> id;
    std::optional<std::string> type;

    static const json::Table<OtherPaymentMethod> table;
};

// The reply of the cash-close data request.
struct CashClose : json::Record<CashClose, LoginResponse> {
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

    static const json::Table<CashClose> table;
};
