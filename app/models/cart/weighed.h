#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "models/common/json_fields.h"
#include "models/product/product.h"

// Goods sold by weight: their quantity is a decimal number of their unit, typed and shown with three
// decimals; every other product keeps whole quantities.
namespace cart {

inline constexpr int kWeightDecimals = 3;

// A unit named as a weight: kg, g, lb, oz and their long names, in any case.
bool weightUnitName(std::string_view name);

// A unit category the back office sent (its name, or [id, name] / {"name": ...}) that is the weights'.
bool weightCategory(const json::Json& category);

// Units whose category is the weights' but whose name says nothing; remembered for the run, as the
// units are read again at every start.
void rememberWeightUnit(std::int64_t uomId);

// The product's unit is a weight, by its name or by its unit's category.
bool soldByWeight(const Product& product);

// A quantity with three decimals, rounded half away from zero.
double roundedWeight(double quantity);

// A sum of quantities without the noise of binary fractions: six decimals (0.35 + 0.42 is 0.77).
double tidyQuantity(double quantity);

// The quantity as the cart shows it: "0.350" for goods sold by weight, "3" for the others (a
// fractional quantity of another product, from an older store, also shows three decimals).
std::string quantityText(const Product& line);

// A quantity of a sold line without its product (an order's line): "3", or "0.350" when fractional.
std::string quantityText(double quantity);

// The same followed by the weight's unit: "0.350 kg"; the others as quantityText.
std::string quantityWithUnit(const Product& line);

} // namespace cart
