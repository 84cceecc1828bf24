#include "models/pricelist/price_list_apply.h"

#include <string>
#include <unordered_map>

#include "models/cart/cart_money.h"
#include "utils/numbers.h"

namespace pricelist {

void applyPriceList(const PriceListItem& list, const std::vector<ProductRef>& products)
{
    if (!list.data)
        return;
    // Later prices overwrite earlier ones, so the last price of a product in the list wins, as if
    // every price were applied to every product in turn.
    std::unordered_map<std::int64_t, double> priceOf;
    for (const PricelistData& entry : *list.data) {
        if (entry.productId && entry.price)
            priceOf[*entry.productId] = *entry.price;
    }
    if (priceOf.empty())
        return;
    for (const ProductRef& product : products) {
        if (!product || !product->id)
            continue;
        const auto found = priceOf.find(*product->id);
        if (found != priceOf.end())
            cart::setUnitPrice(*product, numbers::doubleText(found->second));
    }
}

} // namespace pricelist
