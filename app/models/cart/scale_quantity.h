#pragma once

#include <optional>

#include "models/cart/scale_label.h"
#include "models/product/product.h"

namespace scale {

// The quantity a label gives of `product`, which must be sold by weight (none otherwise):
// - a weight: the grams in the product's unit (kg, g, lb, oz; kg for a unit known only by its
//   category), with three decimals;
// - a price: the quantity whose line total with taxes, without a discount, is that price in a
//   currency with `decimals` decimals: with three decimals where one gives it, else with up to six.
//   None when the product has no price to divide by.
std::optional<double> quantityOf(const Reading& label, const Product& product, int decimals);

} // namespace scale
