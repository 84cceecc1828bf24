#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "models/common/json_fields.h"
#include "models/customer/customer.h"

// One payment of an order.
struct PaymentIds : json::Record<PaymentIds> {
    std::optional<double> amount;
    std::optional<std::int64_t> payment_id;

    static const json::Table<PaymentIds> table;
};

// One product sold.
struct Line : json::Record<Line> {
    std::optional<std::string> display_name;
    std::optional<std::string> image_url;
    std::optional<std::int64_t> product_id;
    std::optional<std::string> price_unit;
    std::optional<double> price_subtotal;
    std::optional<double> price_subtotal_incl;
    // Whole, or decimal for goods sold by weight.
    std::optional<double> qty;
    std::optional<double> discount;
    std::optional<double> discountAmount;
    std::optional<std::string> id;

    static const json::Table<Line> table;
};

// The order header with its payments and lines.
struct Order : json::Record<Order> {
    std::optional<std::vector<PaymentIds>> payment_ids;
    std::optional<std::vector<PaymentIds>> payment_method_id;
    std::optional<std::string> paymentName;
    std::optional<std::string> username;
    std::optional<std::vector<Line>> lines;
    std::optional<std::string> id;
    std::optional<std::string> name;
    std::optional<double> amount_paid;
    std::optional<std::string> amount_total;
    json::Json partner_id;
    std::optional<std::string> creation_date;
    std::optional<double> amount_return;
    std::optional<std::string> config_id;

    static const json::Table<Order> table;
};

// One order as the program keeps it: its JSON text is the stored content and the body of a re-upload.
struct OrderModel : json::Record<OrderModel> {
    std::optional<std::string> config_id;
    std::optional<std::int64_t> session_id;
    std::optional<std::vector<Order>> orders;
    std::optional<Customer> customer;
    // "sync" once the server accepted the order, "unsync" otherwise.
    std::optional<std::string> sync_status;

    static const json::Table<OrderModel> table;
};

// One row of the orders table, read with the column names as keys. Written only for the log.
struct OrderData : json::Record<OrderData> {
    std::optional<std::int64_t> id;
    std::optional<std::string> name;
    // Microseconds since the Unix epoch, whole seconds.
    std::optional<std::int64_t> creation_date;
    std::optional<std::string> status;
    std::optional<std::string> content;

    static const json::Table<OrderData> table;
};
