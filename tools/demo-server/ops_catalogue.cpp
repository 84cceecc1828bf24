// The shop's catalogue: payment methods, price lists, units, categories, products and customers.
#include "ops_common.h"

namespace demo::ops {

namespace {

// The reply that lists one thing of the shop named in the query, under the given key.
Json shopList(Call& call, const char* key, const Json& list)
{
    // The shop is only checked, not used: any known shop gets the same list. The caller builds the
    // list before this check runs, so it is built for refused calls too.
    Json problem;
    if (!shopFromQuery(call, problem))
        return problem;
    Json reply = envelope(true, "", 200);
    reply[key] = list;
    return reply;
}

} // namespace

Json payments(Call& call)
{
    return shopList(call, "payments", seed::paymentMethods());
}

Json priceLists(Call& call)
{
    return shopList(call, "pricelists", call.state.catalogue.priceLists());
}

Json units(Call& call)
{
    return shopList(call, "uom", seed::units());
}

// The shop is checked before the paging, so a query with both wrong is told about the shop. The
// count takes no offset or limit and covers all categories, which lets a client see whether
// another page is left.
Json categories(Call& call)
{
    Json problem;
    if (!shopFromQuery(call, problem))
        return problem;
    const auto paging = pagingFromQuery(call, problem);
    if (!paging)
        return problem;
    Json reply = envelope(true, "", 200);
    reply["category_count"] = Catalogue::categoryCount();
    reply["pos_categories"] = call.state.catalogue.categoryPage(paging->offset, paging->limit);
    return reply;
}

// Without "offset" and "limit" the reply holds the first page of at most 20 products; the next one
// starts at offset 20. product_count stays the full number whichever page is asked for.
Json products(Call& call)
{
    Json problem;
    if (!shopFromQuery(call, problem))
        return problem;
    const auto paging = pagingFromQuery(call, problem);
    if (!paging)
        return problem;
    Json reply = envelope(true, "", 200);
    reply["products"] = call.state.catalogue.productPage(paging->offset, paging->limit);
    reply["product_count"] = call.state.catalogue.productCount();
    return reply;
}

// Page and count come from the same store that createCustomer and editCustomer write to, so
// changes made at the till show up here, unlike the fixed seed lists above.
Json customers(Call& call)
{
    Json problem;
    if (!shopFromQuery(call, problem))
        return problem;
    const auto paging = pagingFromQuery(call, problem);
    if (!paging)
        return problem;
    Json reply = envelope(true, "", 200);
    reply["customers"] = call.state.customers.page(paging->offset, paging->limit);
    reply["customer_count"] = call.state.customers.count();
    return reply;
}

} // namespace demo::ops
