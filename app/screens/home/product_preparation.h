#pragma once

#include <optional>

#include "models/product/product.h"
#include "models/product/uom.h"

// What a downloaded product gets before it is stored: the tax rate it shows and the name of its unit.
namespace productprep {

// Names the unit of `product` from the units reply.
void nameUnit(const UOMResponse& units, Product& product);
// Readies a product of a page; a product whose price is not usable is logged (it shows no price and
// cannot be sold).
void prepare(Product& product, const std::optional<UOMResponse>& units);

} // namespace productprep
