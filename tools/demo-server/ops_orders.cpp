// Orders uploaded by the till; they feed the closing figures of the shop's session.
#include "ops_common.h"

#include <algorithm>
#include <charconv>

namespace demo::ops {

namespace {

// Takes the shop id as an integer or as text that is an integer from start to end. "12" gives 12;
// for "12a" the parse stops at the "a", short of the end, and the result is nothing, as for empty
// text.
std::optional<std::int64_t> shopIdOf(const Json& body)
{
    const auto it = body.find("config_id");
    if (it == body.end())
        return std::nullopt;
    if (it->is_number_integer())
        return it->get<std::int64_t>();
    if (!it->is_string())
        return std::nullopt;
    const std::string text = it->get<std::string>();
    std::int64_t id = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return id;
}

// The order's total travels as text; a number is taken as well.
double totalOf(const Json& order)
{
    const auto it = order.find("amount_total");
    if (it != order.end() && it->is_number())
        return it->get<double>();
    if (it == order.end() || !it->is_string())
        return 0.0;
    // stod throws on text that does not start with a number and on values out of range. Such an
    // order counts with a total of 0.0 and does not fail the upload.
    try {
        return std::stod(it->get<std::string>());
    } catch (const std::exception&) {
        return 0.0;
    }
}

void addToSession(ShopSession& session, const Json& order)
{
    // Counted before the payments are looked at, so an order without a payment list still raises
    // the order count and total.
    session.orderCount += 1;
    session.orderTotal += totalOf(order);
    const auto payments = order.find("payment_ids");
    if (payments == order.end() || !payments->is_array())
        return;
    for (const auto& payment : *payments) {
        if (!payment.is_object())
            continue;
        // A payment without a numeric method id is booked under key 0 and not dropped.
        const auto methodId = payment.find("payment_id");
        const std::int64_t method =
            methodId != payment.end() && methodId->is_number() ? methodId->get<std::int64_t>() : 0;
        const double amount = numberField(payment, "amount").value_or(0.0);
        session.paidByMethod[method] += amount;
        session.paymentsByMethod[method] += 1;
    }
    // Change goes back out of the drawer.
    const double change = numberField(order, "amount_return").value_or(0.0);
    // Change is taken from method 1 without touching its payment count. An order of 45.0 paid with
    // 50.0 through method 1 and 5.0 returned leaves 45.0 there.
    if (change > 0)
        session.paidByMethod[1] -= change;
}

} // namespace

Json orderSync(Call& call)
{
    const auto body = parseBody(call.request.body);
    if (!body || !body->is_object())
        return refusal("The order upload is not a JSON object.");
    const auto shopId = shopIdOf(*body);
    if (!shopId || !seed::findShop(*shopId))
        return refusal("The order upload names no known shop in \"config_id\".");
    const auto orders = body->find("orders");
    if (orders == body->end() || !orders->is_array() || orders->empty())
        return refusal("The order upload holds no orders.");
    // All orders are checked before the first one is added, so a refused upload leaves names and
    // totals untouched.
    for (const auto& order : *orders) {
        if (!order.is_object() || !order.contains("name") || !order["name"].is_string())
            return refusal("Every order needs a \"name\".");
    }

    // An order sent again (its first reply was lost) is taken once.
    bool duplicate = true;
    // `insert(...).second` is true only for a name not seen before, so remembering a name and
    // testing it are one step. One new order is enough to clear the flag: if A is known and B is
    // not, an upload of both adds B alone and counts as received. The names are kept for all shops
    // together.
    for (const auto& order : *orders) {
        const std::string name = order["name"].get<std::string>();
        if (call.state.acceptedOrderNames.insert(name).second) {
            duplicate = false;
            addToSession(call.state.sessions.at(*shopId), order);
        }
    }
    // Repeated uploads are recorded too, marked by the flag. The name is that of the first order,
    // which exists because an empty list was refused above; the others are found in the body.
    call.state.recorder.recordOrder(Json{
        {"config_id", *shopId}, {"name", (*orders)[0]["name"]}, {"duplicate", duplicate}, {"body", *body}});
    return envelope(true, duplicate ? "The order was already received." : "Order received.", 200);
}

} // namespace demo::ops
