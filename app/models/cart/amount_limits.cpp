/*
 * Decides which price texts a sale may compute with, and brings unusable prices, discounts and
 * counts into range before they reach the arithmetic.
 */
#include "models/cart/amount_limits.h"

#include <algorithm>
#include <cmath>

#include "utils/numbers.h"

namespace cart {

bool usablePrice(const std::optional<std::string>& text)
{
    const double value = numbers::num(text);
    return std::isfinite(value) && value >= 0 && value <= kMaxUnitPrice;
}

bool sellable(const Product& product)
{
    return priceProblem(product).empty();
}

std::string priceProblem(const Product& product)
{
    // An absent price is usable, so a text that fails here is present and can be dereferenced.
    if (!usablePrice(product.unit_price))
        return "unit_price \"" + *product.unit_price + "\"";
    if (!usablePrice(product.price_tax_inclusive))
        return "price_tax_inclusive \"" + *product.price_tax_inclusive + "\"";
    return {};
}

double priceValue(const std::optional<std::string>& text)
{
    return usablePrice(text) ? numbers::num(text) : 0.0;
}

double discountPercent(const std::optional<std::string>& text)
{
    const double value = numbers::num(text);
    // std::clamp would let NaN through, hence the test before it; 150 becomes 100 and -5 becomes
    // 0.
    return std::isnan(value) ? 0.0 : std::clamp(value, 0.0, 100.0);
}

double quantityValue(double count)
{
    return count > 0 ? count : 0.0;
}

} // namespace cart
