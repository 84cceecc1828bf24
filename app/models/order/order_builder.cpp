/*
 * Turns cart lines and payments into an upload body, and that body into the order to store. Sums
 * are taken in money::Minor and become doubles only on their way into the body or the running
 * totals, so rounding errors do not build up between steps. tenderedAmount is the one reading of a
 * typed amount, shared by the running totals, the paid sum and the payment entries, which
 * therefore agree. buildUploadBody comes first, and storedOrder reads its result back.
 */
#include "models/order/order_builder.h"

#include "models/cart/amount_limits.h"
#include "models/cart/cart_money.h"
#include "utils/numbers.h"

namespace orderbuild {

money::Minor getDiscount(const Product& line, int decimals)
{
    return cart::lineDiscount(line, decimals);
}

// None and zero differ here: an empty text gives nullopt, while a text that does not parse gives
// 0. The sums count both as 0, but buildUploadBody passes the difference on to the payment entry.
std::optional<money::Minor> tenderedAmount(const Payment& payment, int decimals)
{
    if (!payment.amountTendered || payment.amountTendered->empty())
        return std::nullopt;
    // The payment page keeps only texts that read as amounts; anything else counts as 0.
    return money::parse(*payment.amountTendered, decimals).value_or(0);
}

RunningTotals addPayments(RunningTotals totals, const std::vector<Payment>& payments, int decimals)
{
    // The totals go back to minor units before anything is added. With 2 decimals, a cash total of
    // 10.10 becomes 1010, a tendered 5.25 adds 525, and 1535 is returned as 15.35.
    money::Minor cash = money::round(totals.cash, decimals);
    money::Minor bank = money::round(totals.bank, decimals);
    for (const Payment& payment : payments) {
        const money::Minor amount = tenderedAmount(payment, decimals).value_or(0);
        if (payment.type == "cash")
            cash += amount;
        else if (payment.type == "bank")
            bank += amount;
    }
    return {money::toDouble(cash, decimals), money::toDouble(bank, decimals)};
}

std::string paymentName(const std::vector<Payment>& payments)
{
    std::string joined;
    // The separator depends on position, not on the name, so a payment without a name still gets
    // one: "Cash", no name and "Card" give "Cash +  + Card".
    for (std::size_t i = 0; i < payments.size(); ++i) {
        if (i > 0)
            joined += " + ";
        joined += payments[i].name.value_or("");
    }
    return joined;
}

money::Minor amountPaid(const std::vector<Payment>& payments, int decimals)
{
    money::Minor paid = 0;
    for (const Payment& payment : payments)
        paid += tenderedAmount(payment, decimals).value_or(0);
    return paid;
}

OrderUploadBody buildUploadBody(const std::vector<Product>& lines, const std::vector<Payment>& payments,
                                const std::optional<Customer>& customer, const OrderContext& context)
{
    const int decimals = context.decimals;
    const auto amount = [decimals](money::Minor minor) { return money::toDouble(minor, decimals); };

    OrderUploadBody body;
    body.config_id = context.shopId;
    body.session_id = context.sessionId;
    for (const Payment& payment : payments) {
        const std::optional<money::Minor> tendered = tenderedAmount(payment, decimals);
        // A payment with nothing typed still gets an entry, only without an amount, so entries and
        // payments match one to one.
        body.payments.push_back(
            {tendered ? std::optional<double>(amount(*tendered)) : std::nullopt, payment.id});
    }

    for (const Product& line : lines) {
        OrderUploadBody::LineEntry entry;
        entry.display_name = line.display_name;
        entry.image_url = line.image_url;
        entry.product_id = line.id;
        // price_unit is a plain string, so a line without a unit price carries the text "null",
        // not a JSON null.
        entry.price_unit = line.unit_price.value_or("null");
        // The line's amounts as the cart shows them: without taxes, and with taxes.
        entry.price_subtotal = amount(cart::lineAmount(line, decimals));
        entry.price_subtotal_incl = amount(cart::lineTotal(line, decimals));
        entry.qty = line.unit_count;
        // The discount the cart computed with: within 0..100, NaN as none.
        if (line.discount)
            entry.discount = cart::discountPercent(line.discount);
        entry.discountAmount = amount(getDiscount(line, decimals));
        body.lines.push_back(std::move(entry));
    }

    const money::Minor total = cart::totalAmount(lines, decimals);
    const money::Minor paid = amountPaid(payments, decimals);
    body.id = context.reference;
    body.name = context.name;
    body.amount_paid = amount(paid);
    body.amount_total = numbers::doubleText(amount(total));
    body.partner_id = customer ? customer->id : std::nullopt;
    // The change is worked out in minor units before conversion: with 2 decimals, 20.00 paid on a
    // total of 17.35 gives 2000 - 1735 = 265, sent as 2.65. It is negative when less was tendered
    // than the total.
    body.amount_return = amount(paid - total);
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
    // The body holds a single order, so front() is that order. The check matters because front()
    // on an empty vector is undefined.
    if (model.orders && !model.orders->empty())
        model.orders->front().paymentName = paymentName(payments);
    return model;
}

} // namespace orderbuild
