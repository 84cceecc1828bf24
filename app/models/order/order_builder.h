#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "models/customer/customer.h"
#include "models/order/order_upload_body.h"
#include "models/payment/payment.h"
#include "models/product/product.h"
#include "utils/money.h"

// Turns a paid cart into the first upload of its order. Pure arithmetic over the records, so every
// rule can be checked without a till around it. Every amount is money of the shop's currency (utils/money.h):
// the lines and the total are the cart's own rounded figures, and amount_paid - amount_return is
// amount_total exactly.
namespace orderbuild {

// What the order takes from the preferences and the screens besides the cart and the payments.
struct OrderContext {
    std::int64_t shopId = 0;
    std::int64_t sessionId = 0;
    std::int64_t userId = 0;
    std::optional<std::int64_t> employeeId; // the selected cashier
    std::int64_t priceListId = 0;           // 0 when none is selected
    std::string reference;                  // the order's "id"
    std::string name;
    std::string creationDate;
    int decimals = money::kDefaultDecimals; // of the shop's currency
};

// The cash and bank amounts taken so far in the session.
struct RunningTotals {
    double cash = 0.0;
    double bank = 0.0;
};

// The discount of a cart line as an amount: unit price x quantity x percent / 100, 0 without one.
money::Minor getDiscount(const Product& line, int decimals);

// The amount of a payment: the typed amount, or none (sent as the integer 0) when nothing was typed.
std::optional<money::Minor> tenderedAmount(const Payment& payment, int decimals);

// Cash and bank payments add what was tendered, change included; other kinds add nothing.
RunningTotals addPayments(RunningTotals totals, const std::vector<Payment>& payments, int decimals);

// The names of the ticked methods in the order they were ticked, joined by " + ".
std::string paymentName(const std::vector<Payment>& payments);

// The amount tendered: every typed amount except the text "0".
money::Minor amountPaid(const std::vector<Payment>& payments, int decimals);

// The body of the cart's lines; its total is the cart's total (cart::totalAmount).
OrderUploadBody buildUploadBody(const std::vector<Product>& lines, const std::vector<Payment>& payments,
                                const std::optional<Customer>& customer, const OrderContext& context);

// The order as stored: the body read back as an order, with the customer, status and payment name.
OrderModel storedOrder(const OrderUploadBody& body, const std::optional<Customer>& customer,
                       const std::vector<Payment>& payments, std::string syncStatus);

} // namespace orderbuild
