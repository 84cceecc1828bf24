#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "models/pricelist/price_list.h"
#include "models/product/product.h"

namespace pricelist {

// Product id to price.
using Prices = std::unordered_map<std::int64_t, double>;

// The prices of `list` by product id; a product priced twice ends with the later price, as if every
// price were applied to every product in turn.
Prices pricesOf(const PriceListItem& list);

// Writes the prices into the records themselves (never into a table): a product with a price gets it
// as unit price and the inclusive price derived from its tax rate. Products without a price keep the
// last price they were given.
void applyPrices(const Prices& prices, const std::vector<ProductRef>& products);

// The two above for one list.
void applyPriceList(const PriceListItem& list, const std::vector<ProductRef>& products);

} // namespace pricelist
