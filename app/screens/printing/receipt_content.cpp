/*
 * Turns an order and its surroundings into the finished texts of a receipt, without any layout.
 * buildReceiptContent() fills the header, items, totals and payments from ReceiptInputs, with the
 * helpers above it formatting amounts and finding payment methods. Summed amounts stay in whole
 * minor units until they become text, so the total of the discounts agrees with the rounded line
 * amounts.
 */
#include "screens/printing/receipt_content.h"

#include <cmath>

#include "models/cart/weighed.h"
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

// An amount of the order with the currency's decimals, whatever noise an older stored order carries.
QString amount(double value, int decimals)
{
    return QString::fromStdString(money::text(money::round(value, decimals), decimals));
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
        item.name = QStringLiteral("%1 x %2").arg(QString::fromStdString(cart::quantityText(*line.qty)), item.name);
    // The unit price is stored text and is printed as it stands, not passed through amount().
    item.price = inputs.currencySymbol + text(line.price_unit);
    const double discount = line.discount.value_or(0);
    if (showsDiscount(discount)) {
        // The percentage goes on the left and the discount amount on the right, which stays empty
        // when the line holds none.
        item.discount =
            ReceiptRow{inputs.translate(QStringLiteral("discount")) + QStringLiteral(": ") + two(discount) +
                           QStringLiteral("%"),
                       line.discountAmount ? amount(*line.discountAmount, inputs.decimals) : QString()};
    }
    return item;
}

} // namespace

QString receiptTime(const QDateTime& time)
{
    return time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// 0.99 is hidden and 1.0 is shown; negative values are hidden too. It is applied to a line's
// percentage and to the order's summed amount alike.
bool showsDiscount(double discount)
{
    return std::trunc(discount) >= 1;
}

// Rounds each line before adding: three discounts of 1.333 at two decimals give 3.99, matching the
// printed lines, not 4.00.
money::Minor totalDiscounts(const Order& order, int decimals)
{
    money::Minor sum = 0;
    for (const Line& line : order.lines.value_or(std::vector<Line>{}))
        sum += money::round(line.discountAmount.value_or(0), decimals);
    return sum;
}

std::vector<ReceiptRow> paymentRows(const Order& order, const std::vector<Payment>& methods,
                                    const QString& currencySymbol, int decimals)
{
    std::vector<ReceiptRow> rows;
    for (const PaymentIds& entry : order.payment_method_id.value_or(std::vector<PaymentIds>{})) {
        // An entry whose method is not found still gets its row, so its amount stays on the
        // receipt.
        const Payment* method = methodOf(entry, methods);
        rows.push_back({method ? text(method->name) : QString(),
                        currencySymbol + amount(entry.amount.value_or(0), decimals)});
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
    // The field is left absent, not empty, when there is no name, so a layout can tell the two
    // apart.
    if (inputs.customer && inputs.customer->name)
        content.customerName = text(inputs.customer->name);
    if (inputs.customer && inputs.customer->phone)
        content.customerPhone = text(inputs.customer->phone);

    for (const Line& line : order.lines.value_or(std::vector<Line>{}))
        content.items.push_back(item(line, inputs));

    const int decimals = inputs.decimals;
    content.total = {tr(QStringLiteral("total")).toUpper(),
                     QStringLiteral(" ") + symbol + amount(numbers::num(order.amount_total), decimals)};
    content.payments = paymentRows(order, inputs.methods, symbol, decimals);
    content.change = {tr(QStringLiteral("change")),
                      symbol + (order.amount_return ? amount(*order.amount_return, decimals) : QString())};
    const money::Minor discounts = totalDiscounts(order, decimals);
    // The sum is turned back into currency units for the test: with two decimals, 250 minor units
    // become 2.5 and get a row, while 99 become 0.99 and get none.
    if (showsDiscount(money::toDouble(discounts, decimals)))
        content.discounts = ReceiptRow{tr(QStringLiteral("discounts")),
                                       symbol + QString::fromStdString(money::text(discounts, decimals))};

    content.orderLine = tr(QStringLiteral("order")) + QStringLiteral(" ") + text(order.id);
    content.printedAt = receiptTime(inputs.printedAt);

    // One cash entry is enough. An entry whose method is not found does not count as cash.
    for (const PaymentIds& entry : order.payment_method_id.value_or(std::vector<PaymentIds>{})) {
        const Payment* method = methodOf(entry, inputs.methods);
        if (method && method->type == "cash")
            content.paidInCash = true;
    }
    return content;
}
