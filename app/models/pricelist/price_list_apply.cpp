/*
 * Puts a price list's prices on products: pricesOf gathers the entries by product id, then
 * applyPrices looks each product up there.
 */
#include "models/pricelist/price_list_apply.h"

#include <string>

#include "models/cart/cart_money.h"
#include "utils/numbers.h"

namespace pricelist {

Prices pricesOf(const PriceListItem& list)
{
    Prices prices;
    if (!list.data)
        return prices;
    for (const PricelistData& entry : *list.data) {
        // A later entry for the same product replaces the earlier one: 5.0 followed by 4.5 leaves
        // 4.5.
        if (entry.productId && entry.price)
            prices[*entry.productId] = *entry.price;
    }
    return prices;
}

void applyPrices(const Prices& prices, const std::vector<ProductRef>& products)
{
    if (prices.empty())
        return;
    for (const ProductRef& product : products) {
        if (!product || !product->id)
            continue;
        const auto found = prices.find(*product->id);
        // A product the list does not name keeps the price it has.
        if (found != prices.end())
            cart::setUnitPrice(*product, numbers::doubleText(found->second));
    }
}

void applyPriceList(const PriceListItem& list, const std::vector<ProductRef>& products)
{
    applyPrices(pricesOf(list), products);
}

} // namespace pricelist
