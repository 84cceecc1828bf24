#include "models/order/order_builder.h"

#include <cmath>

#include "models/cart/cart_money.h"
#include "utils/numbers.h"

namespace orderbuild {

double getDiscount(const Product& line)
{
    if (!line.discount)
        return 0.0;
    return numbers::num(line.unit_price) * static_cast<double>(line.unit_count) *
           numbers::num(line.discount) / 100;
}

std::optional<double> tenderedAmount(const Payment& payment)
{
    if (!payment.amountTendered || payment.amountTendered->empty())
        return std::nullopt;
    return numbers::num(*payment.amountTendered);
}

RunningTotals addPayments(RunningTotals totals, const std::vector<Payment>& payments)
{
    for (const Payment& payment : payments) {
        const double amount = tenderedAmount(payment).value_or(0.0);
        if (payment.type == "cash")
            totals.cash += amount;
        else if (payment.type == "bank")
            totals.bank += amount;
    }
    return totals;
}

std::string paymentName(const std::vector<Payment>& payments)
{
    std::string joined;
    for (std::size_t i = 0; i < payments.size(); ++i) {
        if (i > 0)
            joined += " + ";
        joined += payments[i].name.value_or("");
    }
    return joined;
}

double amountPaid(const std::vector<Payment>& payments)
{
    double paid = 0.0;
    for (const Payment& payment : payments) {
        if (payment.amountTendered && !payment.amountTendered->empty() && *payment.amountTendered != "0")
            paid += numbers::num(*payment.amountTendered);
    }
    return paid;
}

OrderUploadBody buildUploadBody(const std::vector<Product>& lines, const std::vector<Payment>& payments,
                                const std::optional<Customer>& customer, double cartTotal,
                                const OrderContext& context)
{
    OrderUploadBody body;
    body.config_id = context.shopId;
    body.session_id = context.sessionId;
    for (const Payment& payment : payments)
        body.payments.push_back({tenderedAmount(payment), payment.id});

    for (const Product& line : lines) {
        const double discount = getDiscount(line);
        OrderUploadBody::LineEntry entry;
        entry.display_name = line.display_name;
        entry.image_url = line.image_url;
        entry.product_id = line.id;
        entry.price_unit = line.unit_price.value_or("null");
        entry.price_subtotal =
            numbers::num(line.unit_price) * static_cast<double>(line.unit_count) - std::trunc(discount);
        // The line's total with taxes, the same number the cart showed.
        entry.price_subtotal_incl = cart::calculateFinalPrice(line);
        entry.qty = line.unit_count;
        if (line.discount)
            entry.discount = numbers::num(line.discount);
        entry.discountAmount = discount;
        body.lines.push_back(std::move(entry));
    }

    const double paid = amountPaid(payments);
    body.id = context.reference;
    body.name = context.name;
    body.amount_paid = paid;
    body.amount_total = numbers::doubleText(cartTotal);
    body.partner_id = customer ? customer->id : std::nullopt;
    body.amount_return = paid - cartTotal;
    body.creation_date = context.creationDate;
    body.user_id = context.userId;
    body.employee_id = context.employeeId;
    body.pricelistId = context.priceListId;
    return body;
}

OrderModel storedOrder(const OrderUploadBody& body, const std::optional<Customer>& customer,
                       const std::vector<Payment>& payments, std::string syncStatus)
{
    OrderModel model = orderModelFromUploadBody(body.toJson());
    model.customer = customer;
    model.sync_status = std::move(syncStatus);
    if (model.orders && !model.orders->empty())
        model.orders->front().paymentName = paymentName(payments);
    return model;
}

} // namespace orderbuild
