#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "models/product/product.h"

// The bounds that keep every amount of a sale a finite, non-negative number.
namespace cart {

// The dearest unit price the till computes with. Far above any article of any shop in any currency,
// and small enough that cents stay exact in a double (1e14 cents < 2^53).
inline constexpr double kMaxUnitPrice = 1e12;
// The most units of one product in one line (the keypad types at most 299 999).
inline constexpr double kMaxQuantity = 1'000'000;

// A price text the till can compute with: absent (it reads as 0), or a number from 0 to kMaxUnitPrice.
// NaN, the infinities, numbers beyond a double ("1e400") and negative prices are not.
bool usablePrice(const std::optional<std::string>& text);

// A product can be sold when the prices the sale computes with are usable.
bool sellable(const Product& product);

// Why a product cannot be sold, for its log line, e.g. `unit_price "NaN"`; empty when it can.
std::string priceProblem(const Product& product);

// The value of a price text for the arithmetic: 0 when it is not usable.
double priceValue(const std::optional<std::string>& text);

// The discount in percent kept within 0 to 100 (a text that is not a number counts as none).
double discountPercent(const std::optional<std::string>& text);

// The quantity the arithmetic uses: a negative count (or NaN) counts as 0.
double quantityValue(double count);

} // namespace cart
