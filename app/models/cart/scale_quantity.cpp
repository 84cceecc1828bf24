/*
 * Converts a label's reading into a quantity of the product's unit. A weight is divided by the
 * grams in that unit. A price is divided by the unit price, and the result is then adjusted until
 * the cart's own line total gives the printed price again.
 */
#include "models/cart/scale_quantity.h"

#include <cctype>
#include <cmath>
#include <string>

#include "models/cart/amount_limits.h"
#include "models/cart/cart_money.h"
#include "models/cart/weighed.h"
#include "utils/money.h"

namespace scale {

namespace {

// Grams in one of the product's unit.
double gramsPerUnit(const Product& product)
{
    std::string name;
    for (const char c : product.uom_name.value_or(""))
        name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (name == "g" || name == "gr" || name == "grs" || name == "gram" || name == "grams")
        return 1;
    if (name == "lb" || name == "lbs" || name == "pound" || name == "pounds")
        return 453.59237;
    if (name == "oz" || name == "ounce" || name == "ounces")
        return 28.349523125;
    // Kilogram names end here too, as does a product without a unit name.
    return 1000;
}

double roundedTo(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

// Asks cart::lineTotal instead of multiplying here, so the test follows the cart's rounding. It
// works on a copy, which leaves the caller's discount and count alone.
bool givesPrice(const Product& product, double quantity, money::Minor price, int decimals)
{
    Product line = product;
    line.discount.reset();
    line.unit_count = quantity;
    return cart::lineTotal(line, decimals) == price;
}

std::optional<double> priceQuantity(money::Minor price, const Product& product, int decimals)
{
    const double unitPrice = cart::priceValue(product.price_tax_inclusive);
    // Written as a negation so that NaN is refused along with zero and negative prices.
    if (!(unitPrice > 0))
        return std::nullopt;
    const double exact = money::toDouble(price, decimals) / unitPrice;
    // Fewer decimals are tried first. If a total is plainly quantity times price, 10.00 at 30.00
    // per unit fails with 0.333 (9.99) and 0.334 (10.02), then succeeds with 0.3333.
    for (int places = cart::kWeightDecimals; places <= 6; ++places) {
        const double step = std::pow(10.0, -places);
        const double nearest = roundedTo(exact, places);
        for (const double candidate : {nearest, nearest - step, nearest + step}) {
            // Adding or subtracting the step can bring back binary noise, so the candidate is
            // rounded again.
            const double tidy = roundedTo(candidate, places);
            if (tidy > 0 && givesPrice(product, tidy, price, decimals))
                return tidy;
        }
    }
    // No candidate gave the exact price; the plain quotient is the closest answer left.
    return cart::tidyQuantity(exact);
}

} // namespace

std::optional<double> quantityOf(const Reading& label, const Product& product, int decimals)
{
    if (label.outcome != Outcome::Label || !cart::soldByWeight(product))
        return std::nullopt;
    if (label.embedded == Embedded::Price)
        return priceQuantity(label.value, product, decimals);
    // 350 grams become 0.350 for a product in kg and 0.772 for one in lb.
    return cart::roundedWeight(double(label.value) / gramsPerUnit(product));
}

} // namespace scale
