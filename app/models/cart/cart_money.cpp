/*
 * Computes the amounts, taxes and discounts of cart lines, and the totals over them. Prices,
 * percents and counts pass through the bounds of amount_limits before they are multiplied. The
 * double functions give unrounded figures; the money functions round the result of a line and then
 * add whole minor units. setUnitPrice is the one function that changes a line, and it writes both
 * price texts together.
 */
#include "models/cart/cart_money.h"

#include <cmath>

#include "models/cart/amount_limits.h"
#include "utils/numbers.h"

namespace cart {

namespace {

bool hasDiscount(const Product& line)
{
    return line.discount.has_value() && !line.discount->empty();
}

// g - g x d / 100, written out so the order of operations stays as the totals were always computed.
double lessDiscount(double gross, const Product& line)
{
    if (!hasDiscount(line) || gross == 0) {
        return gross;
    }
    return gross - gross * discountPercent(line.discount) / 100;
}

double quantity(const Product& line)
{
    return quantityValue(line.unit_count);
}

// The two overloads let sumInOrder walk lists of products and lists of shared pointers with the
// same loop.
const Product* lineAt(const Product& line)
{
    return &line;
}
const Product* lineAt(const std::shared_ptr<Product>& line)
{
    return line.get();
}

template <typename Sum, typename Lines, typename Amount> Sum sumInOrder(const Lines& lines, Amount amount)
{
    Sum sum = 0;
    for (const auto& entry : lines) {
        // An empty pointer in the list is skipped and adds nothing. The order matters for doubles,
        // whose sum can differ in its last bits when the terms are added in another order.
        if (const Product* line = lineAt(entry)) {
            sum += amount(*line);
        }
    }
    return sum;
}

} // namespace

double calculateFinalPrice(const Product& line)
{
    return lessDiscount(priceValue(line.price_tax_inclusive) * quantity(line), line);
}

double calculateFinalPriceWithoutTaxes(const Product& line)
{
    return lessDiscount(priceValue(line.unit_price) * quantity(line), line);
}

double getTotalAmount(const std::vector<Product>& lines)
{
    return sumInOrder<double>(lines, [](const Product& line) { return calculateFinalPrice(line); });
}

double getTotalAmount(const std::vector<std::shared_ptr<Product>>& lines)
{
    return sumInOrder<double>(lines, [](const Product& line) { return calculateFinalPrice(line); });
}

double calculateTax(const Product& line)
{
    // The texts are compared, not their values: "10" and "10.0" count as different and go on to
    // the rate.
    if (line.price_tax_inclusive == line.unit_price) {
        return 0;
    }
    // The tax comes from the stored rate and not from the difference of the two prices, and the
    // discount lowers it by the same percent as the amount.
    return lessDiscount(taxRate(line) * priceValue(line.unit_price) * quantity(line), line);
}

double getTaxAmount(const std::vector<Product>& lines)
{
    return sumInOrder<double>(lines, [](const Product& line) { return calculateTax(line); });
}

double getTaxAmount(const std::vector<std::shared_ptr<Product>>& lines)
{
    return sumInOrder<double>(lines, [](const Product& line) { return calculateTax(line); });
}

money::Minor lineTotal(const Product& line, int decimals)
{
    return money::round(calculateFinalPrice(line), decimals);
}

money::Minor lineAmount(const Product& line, int decimals)
{
    return money::round(calculateFinalPriceWithoutTaxes(line), decimals);
}

money::Minor lineTax(const Product& line, int decimals)
{
    // Subtracting rounded figures makes amount and tax add up to the total exactly. With two
    // decimals, 1.477 with taxes and 1.234 without give 148 - 123 = 25, although the unrounded tax
    // of 0.243 would round to 24.
    return lineTotal(line, decimals) - lineAmount(line, decimals);
}

money::Minor lineDiscount(const Product& line, int decimals)
{
    if (!hasDiscount(line))
        return 0;
    return money::round(priceValue(line.unit_price) * quantity(line) * discountPercent(line.discount) / 100,
                        decimals);
}

money::Minor totalAmount(const std::vector<Product>& lines, int decimals)
{
    // Rounding comes before adding: three lines of 0.333 give 33 + 33 + 33 = 99 with two decimals,
    // where rounding their sum would give 100.
    return sumInOrder<money::Minor>(lines,
                                    [decimals](const Product& line) { return lineTotal(line, decimals); });
}

money::Minor totalAmount(const std::vector<std::shared_ptr<Product>>& lines, int decimals)
{
    return sumInOrder<money::Minor>(lines,
                                    [decimals](const Product& line) { return lineTotal(line, decimals); });
}

money::Minor taxAmount(const std::vector<Product>& lines, int decimals)
{
    return sumInOrder<money::Minor>(lines,
                                    [decimals](const Product& line) { return lineTax(line, decimals); });
}

money::Minor taxAmount(const std::vector<std::shared_ptr<Product>>& lines, int decimals)
{
    return sumInOrder<money::Minor>(lines,
                                    [decimals](const Product& line) { return lineTax(line, decimals); });
}

std::string taxRateText(const Product& product)
{
    const double unitPrice = numbers::num(product.unit_price);
    // The rate is a fraction, not a percent: 10 without and 12.5 with taxes give 0.25.
    return numbers::doubleText((numbers::num(product.price_tax_inclusive) - unitPrice) / unitPrice);
}

double taxRate(const Product& line)
{
    const double rate = numbers::num(line.unitTax);
    return std::isfinite(rate) ? rate : 0.0;
}

void setUnitPrice(Product& line, std::string unitPrice)
{
    // The number is read before the text is moved away. The text itself is stored as typed, so a
    // price such as "12." keeps its point for the next key; at a rate of 0.25 a price of 8 gives
    // 10 with taxes.
    const double price = numbers::num(unitPrice);
    line.unit_price = std::move(unitPrice);
    line.price_tax_inclusive = numbers::doubleText(taxRate(line) * price + price);
}

} // namespace cart
