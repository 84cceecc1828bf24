// Opening and closing the cash session of a shop.
#include "ops_common.h"

namespace demo::ops {

namespace {

// Integral amounts keep their ".0" in the reply, as every cash figure is a double.
Json money(double value)
{
    return Json(value);
}

// Lists every payment method that is not cash, used or not: a method nobody has paid with appears
// with amount 0.0 and number 0. The lookups use find because the session is const and reading must
// not add entries.
Json otherMethods(const ShopSession& session)
{
    Json list = Json::array();
    for (const auto& method : seed::paymentMethods()) {
        const std::int64_t id = method["id"].get<std::int64_t>();
        if (seed::isCashMethod(id))
            continue;
        const auto paid = session.paidByMethod.find(id);
        const auto count = session.paymentsByMethod.find(id);
        list.push_back(Json{{"name", method["name"]},
                            {"amount", money(paid == session.paidByMethod.end() ? 0.0 : paid->second)},
                            {"number", count == session.paymentsByMethod.end() ? 0 : count->second},
                            {"id", id},
                            {"type", method["type"]}});
    }
    return list;
}

// Adds up the session's amounts over all methods of one type. The map is keyed by method id, so
// the type is looked up for each entry.
double paidWith(const ShopSession& session, const char* type)
{
    double sum = 0.0;
    for (const auto& [id, amount] : session.paidByMethod) {
        if (seed::paymentMethodType(id) == type)
            sum += amount;
    }
    return sum;
}

} // namespace

// Answers with the opening form only while the session waits for its opening statement.
// setCashOpen ends that wait, and setCashClose starts it again with a new session whose
// openingCash is the amount counted at closing.
Json getCashOpen(Call& call)
{
    Json problem;
    const seed::Shop* shop = shopFromPath(call, problem);
    if (!shop)
        return problem;
    const ShopSession& session = call.state.sessions.at(shop->id);
    if (!session.openingPending)
        return envelope(false, "The session of " + shop->name + " is already open.", 200);
    Json reply = envelope(true, "", 200);
    reply["openingCash"] = money(session.openingCash);
    reply["notes"] = "";
    reply["available_coins"] = seed::coins();
    return reply;
}

// Checks the shop, the body and the state of the session before it changes anything, so a refused
// statement leaves the session as it was.
Json setCashOpen(Call& call)
{
    Json problem;
    const seed::Shop* shop = shopFromPath(call, problem);
    if (!shop)
        return problem;
    const auto body = parseBody(call.request.body);
    if (!body || !body->is_object())
        return refusal("The opening statement is not a JSON object.");
    // Text such as "50" is no number to numberField and is refused like a missing field; 0 is
    // accepted.
    const auto amount = numberField(*body, "openingcash");
    if (!amount || *amount < 0)
        return refusal("The opening statement needs \"openingcash\" as a number of at least 0.");
    if (!coinsAreValid(*body))
        return refusal("\"coins\" must be false or map coin ids to whole counts.");
    ShopSession& session = call.state.sessions.at(shop->id);
    if (!session.openingPending)
        return refusal("The session of " + shop->name + " is already open.");

    // From here on a second opening statement is refused, and getCashOpen reports the session as
    // open, until the next close.
    session.openingPending = false;
    session.openingCash = *amount;
    const auto notes = body->find("notes");
    // Notes that are missing or not a string become empty text; they are no reason to refuse the
    // statement.
    session.openingNotes = notes != body->end() && notes->is_string() ? notes->get<std::string>() : "";
    call.state.recorder.recordCashStatement(
        Json{{"kind", "open"}, {"config_id", shop->id}, {"session_id", session.sessionId}, {"body", *body}});
    return envelope(true, "The session of " + shop->name + " is open.", 200);
}

// Works out the closing figures from what orderSync has added to the session, and changes nothing,
// so it can be asked repeatedly. With an opening of 100.0 and 45.0 net taken in cash, the expected
// cash is 145.0.
Json getCashClose(Call& call)
{
    Json problem;
    const seed::Shop* shop = shopFromPath(call, problem);
    if (!shop)
        return problem;
    const ShopSession& session = call.state.sessions.at(shop->id);
    const double cashIn = paidWith(session, "cash");
    const double expected = session.openingCash + cashIn;
    const auto cashCount = session.paymentsByMethod.find(1);

    Json reply = envelope(true, "", 200);
    // JSON object keys are text, hence "1" here and the number 1 for the same method under
    // default_cash_details. Nothing has been counted yet, so the difference is the whole expected
    // amount below zero: -145.0 when 145.0 is expected.
    reply["payment_input"] =
        Json{{"1", Json{{"counted", money(0.0)},
                        {"difference", money(-expected)},
                        {"number", cashCount == session.paymentsByMethod.end() ? 0 : cashCount->second},
                        {"available_coins", seed::coins()}}}};
    reply["orders_details"] = Json{{"quantity", session.orderCount}, {"amount", money(session.orderTotal)}};
    // Amounts of type pay_later are left out of this sum and reported on their own in the next
    // field.
    reply["payments_amount"] = money(paidWith(session, "cash") + paidWith(session, "bank"));
    reply["pay_later_amount"] = money(paidWith(session, "pay_later"));
    reply["opening_notes"] = session.openingNotes;
    reply["default_cash_details"] = Json{{"name", seed::paymentMethodName(1)},
                                         {"amount", money(expected)},
                                         {"opening", money(session.openingCash)},
                                         {"payment_amount", money(cashIn)},
                                         {"moves", Json::array()},
                                         {"id", 1}};
    reply["other_payment_methods"] = otherMethods(session);
    reply["is_manager"] = true;
    reply["amount_authorized_diff"] = false;
    return reply;
}

// Closes the session and puts its successor in its place in one call. All checks come first, so a
// refused statement neither records nor resets anything.
Json setCashClose(Call& call)
{
    Json problem;
    const seed::Shop* shop = shopFromPath(call, problem);
    if (!shop)
        return problem;
    const auto body = parseBody(call.request.body);
    if (!body || !body->is_object())
        return refusal("The closing statement is not a JSON object.");
    const auto amount = numberField(*body, "amount");
    if (!amount || *amount < 0)
        return refusal("The closing statement needs \"amount\" as a number of at least 0.");
    if (!coinsAreValid(*body))
        return refusal("\"coins\" must be false or map coin ids to whole counts.");

    // Must be a reference: the assignment at the end replaces the entry inside the map, where a
    // copy would be lost on return.
    ShopSession& session = call.state.sessions.at(shop->id);
    // Recorded before the session is replaced, so that the statement carries the id of the session
    // being closed. Closing session 7 with 145.0 records id 7 and leaves session 8 with an opening
    // of 145.0.
    call.state.recorder.recordCashStatement(
        Json{{"kind", "close"}, {"config_id", shop->id}, {"session_id", session.sessionId}, {"body", *body}});
    // The next session starts with the counted cash and waits for its opening statement.
    ShopSession next;
    next.sessionId = session.sessionId + 1;
    next.openingCash = *amount;
    // Replacing the whole object drops the closed session's payment maps, order figures and notes
    // together, so a field added to ShopSession is reset as well.
    session = next;
    return envelope(true, "The session of " + shop->name + " is closed.", 200);
}

} // namespace demo::ops
