/*
 * Builds the records a receipt is made from and joins them into one complete ReceiptInputs. A test
 * calls inputs() for a fresh value, overwrites the fields it is about, often with the small
 * builders here, and passes it on, so a change in one test does not reach another. english()
 * serves as the translate callback.
 */
#pragma once

#include <QDateTime>
#include <QHash>

#include "screens/printing/receipt_content.h"

// Orders for the receipt tests, and the English words the receipt looks up.
namespace receiptsamples {

inline Line line(const char* name, const char* price, std::int64_t qty = 1,
                 std::optional<double> discount = {}, std::optional<double> discountAmount = {})
{
    Line line;
    line.display_name = name;
    line.price_unit = price;
    line.qty = qty;
    line.discount = discount;
    // Taken as given, not worked out from the percentage, so callers pass a matching pair, such as
    // 12.5 and 1.25 for one item at 10.
    line.discountAmount = discountAmount;
    return line;
}

inline PaymentIds paid(std::int64_t method, double amount)
{
    PaymentIds entry;
    entry.payment_id = method;
    entry.amount = amount;
    return entry;
}

inline Payment method(std::int64_t id, const char* name, const char* type)
{
    Payment payment;
    payment.id = id;
    payment.name = name;
    payment.type = type;
    return payment;
}

inline Customer customer(std::optional<std::string> name, std::optional<std::string> phone)
{
    Customer customer;
    customer.name = std::move(name);
    customer.phone = std::move(phone);
    return customer;
}

inline QString english(const QString& key)
{
    static const QHash<QString, QString> words{{"discount", "Discount"},
                                               {"discounts", "Discounts"},
                                               {"total", "Total"},
                                               {"change", "Change"},
                                               {"order", "Order"}};
    // A key outside the table comes back as itself, so an unlisted word shows up as its key
    // instead of as a blank.
    return words.value(key, key);
}

// An order of Tea 3 x 10 paid with Cash 50 and Bank 30, to be varied by each test.
inline ReceiptInputs inputs()
{
    ReceiptInputs in;
    in.order.id = "17";
    in.order.lines = std::vector<Line>{line("Tea", "10", 3)};
    in.order.amount_total = "30.0";
    // Payments of 50 and 30 against a total of 30 leave 50 to give back.
    in.order.amount_return = 50.0;
    in.order.payment_method_id = std::vector<PaymentIds>{paid(1, 50), paid(2, 30)};
    in.methods = {method(1, "Cash", "cash"), method(2, "Bank", "bank")};
    in.customer = customer("Ada Lovelace", "+44 20 7946 0000");
    in.agentName = "Grace";
    in.currencySymbol = "$";
    in.phone = "+1 555 0100";
    in.web = "shop.example";
    in.printedAt = QDateTime(QDate(2026, 3, 1), QTime(15, 4, 5));
    in.translate = english;
    return in;
}

} // namespace receiptsamples
