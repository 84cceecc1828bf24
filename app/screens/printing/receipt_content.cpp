#include "screens/printing/receipt_content.h"

#include <cmath>

#include "utils/numbers.h"

namespace {

QString text(const std::optional<std::string>& value)
{
    return QString::fromStdString(value.value_or(""));
}

QString two(double value)
{
    return QString::fromStdString(numbers::twoDecimals(value));
}

QString doubleText(double value)
{
    return QString::fromStdString(numbers::doubleText(value));
}

// The method an entry paid with: the last stored one with its id, as the receipt always named it.
const Payment* methodOf(const PaymentIds& entry, const std::vector<Payment>& methods)
{
    const Payment* found = nullptr;
    for (const Payment& method : methods) {
        if (entry.payment_id && method.id == entry.payment_id)
            found = &method;
    }
    return found;
}

ReceiptItem item(const Line& line, const ReceiptInputs& inputs)
{
    ReceiptItem item;
    item.name = text(line.display_name);
    // The unit price alone hides a line of several pieces from the customer.
    if (line.qty && *line.qty != 1)
        item.name = QStringLiteral("%1 x %2").arg(*line.qty).arg(item.name);
    item.price = inputs.currencySymbol + text(line.price_unit);
    const double discount = line.discount.value_or(0);
    if (showsDiscount(discount)) {
        item.discount = ReceiptRow{inputs.translate(QStringLiteral("discount")) + QStringLiteral(": ") +
                                       two(discount) + QStringLiteral("%"),
                                   line.discountAmount ? two(*line.discountAmount) : QString()};
    }
    return item;
}

} // namespace

QString receiptTime(const QDateTime& time)
{
    return time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

bool showsDiscount(double discount)
{
    return std::trunc(discount) >= 1;
}

double totalDiscounts(const Order& order)
{
    double sum = 0;
    for (const Line& line : order.lines.value_or(std::vector<Line>{}))
        sum += line.discountAmount.value_or(0);
    return sum;
}

std::vector<ReceiptRow> paymentRows(const Order& order, const std::vector<Payment>& methods,
                                    const QString& currencySymbol)
{
    std::vector<ReceiptRow> rows;
    for (const PaymentIds& entry : order.payment_method_id.value_or(std::vector<PaymentIds>{})) {
        const Payment* method = methodOf(entry, methods);
        rows.push_back(
            {method ? text(method->name) : QString(), currencySymbol + doubleText(entry.amount.value_or(0))});
    }
    return rows;
}

ReceiptContent buildReceiptContent(const ReceiptInputs& inputs)
{
    const Order& order = inputs.order;
    const auto& tr = inputs.translate;
    const QString& symbol = inputs.currencySymbol;

    ReceiptContent content;
    content.language = inputs.language;
    content.phoneLine = QStringLiteral("tel - ") + inputs.phone;
    content.web = inputs.web;
    content.servedBy = QStringLiteral("servedBy ") + inputs.agentName;
    if (inputs.customer && inputs.customer->name)
        content.customerName = text(inputs.customer->name);
    if (inputs.customer && inputs.customer->phone)
        content.customerPhone = text(inputs.customer->phone);

    for (const Line& line : order.lines.value_or(std::vector<Line>{}))
        content.items.push_back(item(line, inputs));

    content.total = {tr(QStringLiteral("total")).toUpper(),
                     QStringLiteral(" ") + symbol + text(order.amount_total)};
    content.payments = paymentRows(order, inputs.methods, symbol);
    content.change = {tr(QStringLiteral("change")),
                      symbol + (order.amount_return ? two(*order.amount_return) : QString())};
    const double discounts = totalDiscounts(order);
    if (showsDiscount(discounts))
        content.discounts = ReceiptRow{tr(QStringLiteral("discounts")), symbol + doubleText(discounts)};

    content.orderLine = tr(QStringLiteral("order")) + QStringLiteral(" ") + text(order.id);
    content.printedAt = receiptTime(inputs.printedAt);

    for (const PaymentIds& entry : order.payment_method_id.value_or(std::vector<PaymentIds>{})) {
        const Payment* method = methodOf(entry, inputs.methods);
        if (method && method->type == "cash")
            content.paidInCash = true;
    }
    return content;
}
