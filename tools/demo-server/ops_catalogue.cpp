// The shop's catalogue: payment methods, price lists, units, categories, products and customers.
#include "ops_common.h"

namespace demo::ops {

Json payments(Call& call)
{
    Json problem;
    if (!shopFromQuery(call, problem))
        return problem;
    Json reply = envelope(true, "", 200);
    reply["payments"] = seed::paymentMethods();
    return reply;
}

Json priceLists(Call& call)
{
    Json problem;
    if (!shopFromQuery(call, problem))
        return problem;
    Json reply = envelope(true, "", 200);
    reply["pricelists"] = call.state.catalogue.priceLists();
    return reply;
}

Json units(Call& call)
{
    Json problem;
    if (!shopFromQuery(call, problem))
        return problem;
    Json reply = envelope(true, "", 200);
    reply["uom"] = seed::units();
    return reply;
}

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
