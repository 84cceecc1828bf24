#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "models/customer/customer.h"
#include "models/order/order_upload_body.h"
#include "models/payment/payment.h"
#include "models/product/product.h"

// Turns a paid cart into the first upload of its order. Pure arithmetic over the records, so every
// rule can be checked without a till around it.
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
};

// The cash and bank amounts taken so far in the session.
struct RunningTotals {
    double cash = 0.0;
    double bank = 0.0;
};

// The discount of a cart line as an amount: unit price x quantity x percent / 100, 0 without one.
double getDiscount(const Product& line);

// The amount of a payment: the typed amount, or none (sent as the integer 0) when nothing was typed.
std::optional<double> tenderedAmount(const Payment& payment);

// Cash and bank payments add what was tendered, change included; other kinds add nothing.
RunningTotals addPayments(RunningTotals totals, const std::vector<Payment>& payments);

// The names of the ticked methods in the order they were ticked, joined by " + ".
std::string paymentName(const std::vector<Payment>& payments);

// The amount tendered: every typed amount except the text "0".
double amountPaid(const std::vector<Payment>& payments);

OrderUploadBody buildUploadBody(const std::vector<Product>& lines, const std::vector<Payment>& payments,
                                const std::optional<Customer>& customer, double cartTotal,
                                const OrderContext& context);

// The order as stored: the body read back as an order, with the customer, status and payment name.
OrderModel storedOrder(const OrderUploadBody& body, const std::optional<Customer>& customer,
                       const std::vector<Payment>& payments, std::string syncStatus);

} // namespace orderbuild
