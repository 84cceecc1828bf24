#pragma once

#include <vector>

#include "models/pricelist/price_list.h"
#include "models/product/product.h"

namespace pricelist {

// Writes the prices of `list` into the records themselves (never into a table): for each price in
// order, every product with that id gets the price as unit price and the inclusive price derived
// from its tax rate. Products without a price keep the last price they were given.
void applyPriceList(const PriceListItem& list, const std::vector<ProductRef>& products);

} // namespace pricelist
