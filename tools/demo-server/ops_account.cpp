// First-run data, login, the shop list and the cash session of a shop.
#include "ops_common.h"

namespace demo::ops {

// Reads nothing from the call. It is the one operation the table marks as needing no login, so
// nothing in the reply may depend on an agent or a shop.
Json splashData(Call&)
{
    Json reply = envelope(true, "", 200);
    reply["countries"] = seed::countries();
    reply["userst"] = Json::array();
    reply["order_prefix"] = "DEMO";
    reply["syc_order_limit"] = 50;
    return reply;
}

Json loginPage(Call&)
{
    // Both credentials were checked before we got here.
    return envelope(true, "Welcome back.", 200);
}

Json shopData(Call& call)
{
    Json reply = envelope(true, "", 200);
    // Merges the profile's keys into the top level of the reply. A profile key with the same name
    // as an envelope key would replace it.
    reply.update(seed::agentProfile(call.state.imageBase));
    reply["pos_config"] = seed::posConfigs();
    return reply;
}

Json shopSession(Call& call)
{
    Json problem;
    const seed::Shop* shop = shopFromQuery(call, problem);
    if (!shop)
        return problem;
    // `at` looks the session up without ever creating one, so each shop that findShop knows must
    // already have an entry in `sessions`; a missing one throws.
    const ShopSession& session = call.state.sessions.at(shop->id);
    Json reply = envelope(true, "", 200);
    reply["session_id"] = session.sessionId;
    reply["login_number"] = 1;
    reply["config"] = Json{{"to_invoice", false},
                           {"receipt_header", shop->name + "\nThank you for shopping with us"},
                           {"receipt_footer", "Goods can be returned within 30 days."}};
    reply["users"] = seed::cashiersOf(shop->id, call.state.imageBase);
    return reply;
}

} // namespace demo::ops
