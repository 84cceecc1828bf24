#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "models/common/json_fields.h"
#include "models/order/order_model.h"

// The values of the first upload of a new order, already computed from the cart, the payments and the
// preferences. toJson lays them out exactly as the server expects, key order and JSON kinds included.
struct OrderUploadBody {
    struct PaymentEntry {
        // Nothing typed for the method: sent as the integer 0.
        std::optional<double> amount;
        std::optional<std::int64_t> payment_id;
    };

    struct LineEntry {
        std::optional<std::string> display_name;
        std::optional<std::string> image_url;
        std::optional<std::int64_t> product_id;
        std::string price_unit;
        double price_subtotal = 0.0;
        double price_subtotal_incl = 0.0;
        // Whole, or decimal for goods sold by weight (written as quantity() writes it).
        double qty = 0;
        // No discount on the line: sent as the integer 0.
        std::optional<double> discount;
        double discountAmount = 0.0;
    };

    std::int64_t config_id = 0; // the shop id, sent as decimal text
    std::int64_t session_id = 0;
    std::vector<PaymentEntry> payments; // sent twice, as "payment_method_id" and "payment_ids"
    std::vector<LineEntry> lines;
    std::string id; // the order reference
    std::string name;
    double amount_paid = 0.0;
    std::string amount_total; // double text of the cart total
    std::optional<std::int64_t> partner_id;
    double amount_return = 0.0;
    std::string creation_date;
    std::int64_t user_id = 0; // also sent as "username" in decimal text
    std::optional<std::int64_t> employee_id;
    std::optional<std::int64_t> pricelistId; // none: sent as 0

    json::Json toJson() const;
};

// The order as stored after its first upload: the body read back with OrderModel's reader, which keeps
// only the order keys and turns the integer 0s into 0.0. The caller then sets the customer, the sync
// status and the payment name.
OrderModel orderModelFromUploadBody(const json::Json& body);
