#pragma once

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

#include "models/customer/customer.h"
#include "models/order/order_model.h"
#include "models/payment/payment.h"
#include "utils/money.h"

// The texts of one receipt, composed once and laid out by the PDF document and by the line printer.
struct ReceiptRow {
    QString left;
    QString right;

    bool operator==(const ReceiptRow&) const = default;
};

struct ReceiptItem {
    // The product name, led by the quantity when it is not 1 ("3 x Tea").
    QString name;
    // The currency symbol and the unit price as the order holds it.
    QString price;
    std::optional<ReceiptRow> discount;
};

struct ReceiptContent {
    static constexpr const char* kShopName = "Velt Kestrun POS";

    QString phoneLine;
    QString web;
    QString servedBy;
    // Absent when the order has no customer or the customer lacks the field.
    std::optional<QString> customerName;
    std::optional<QString> customerPhone;
    std::vector<ReceiptItem> items;
    ReceiptRow total;
    std::vector<ReceiptRow> payments;
    ReceiptRow change;
    std::optional<ReceiptRow> discounts;
    QString orderLine;
    QString printedAt;
    // Whether one of the payments went to a method of the cash kind (the drawer opens for it).
    bool paidInCash = false;
    // The language of the texts: the document prints them in its script's fonts, mirrored when it is
    // written right to left.
    QString language = QStringLiteral("en");
};

struct ReceiptInputs {
    Order order;
    std::optional<Customer> customer;
    // The stored payment methods in table order.
    std::vector<Payment> methods;
    QString agentName;
    QString currencySymbol;
    int decimals = money::kDefaultDecimals; // of the shop's currency: every amount is printed with them
    QString phone;
    QString web;
    QDateTime printedAt;
    std::function<QString(const QString&)> translate;
    // The language `translate` answers in.
    QString language = QStringLiteral("en");
};

ReceiptContent buildReceiptContent(const ReceiptInputs& inputs);

// The printing time as the receipt shows it, on the 24-hour clock.
QString receiptTime(const QDateTime& time);

// The payment rows in the order's order: the amount and the name of the stored method with the entry's
// id (the last one when several match, an empty name when none does).
std::vector<ReceiptRow> paymentRows(const Order& order, const std::vector<Payment>& methods,
                                    const QString& currencySymbol, int decimals);

// The sum of the lines' discount amounts, an absent amount counting as 0.
money::Minor totalDiscounts(const Order& order, int decimals);

// A discount is worth a row once its whole part is at least 1.
bool showsDiscount(double discount);
