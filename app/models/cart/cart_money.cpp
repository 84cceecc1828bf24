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

const Product* lineAt(const Product& line)
{
    return &line;
}
const Product* lineAt(const std::shared_ptr<Product>& line)
{
    return line.get();
}

template <typename Lines, typename Amount> double sumInOrder(const Lines& lines, Amount amount)
{
    double sum = 0.0;
    for (const auto& entry : lines) {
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
    return sumInOrder(lines, [](const Product& line) { return calculateFinalPrice(line); });
}

double getTotalAmount(const std::vector<std::shared_ptr<Product>>& lines)
{
    return sumInOrder(lines, [](const Product& line) { return calculateFinalPrice(line); });
}

double calculateTax(const Product& line)
{
    if (line.price_tax_inclusive == line.unit_price) {
        return 0;
    }
    return lessDiscount(taxRate(line) * priceValue(line.unit_price) * quantity(line), line);
}

double getTaxAmount(const std::vector<Product>& lines)
{
    return sumInOrder(lines, [](const Product& line) { return calculateTax(line); });
}

double getTaxAmount(const std::vector<std::shared_ptr<Product>>& lines)
{
    return sumInOrder(lines, [](const Product& line) { return calculateTax(line); });
}

std::string taxRateText(const Product& product)
{
    const double unitPrice = numbers::num(product.unit_price);
    return numbers::doubleText((numbers::num(product.price_tax_inclusive) - unitPrice) / unitPrice);
}

double taxRate(const Product& line)
{
    const double rate = numbers::num(line.unitTax);
    return std::isfinite(rate) ? rate : 0.0;
}

void setUnitPrice(Product& line, std::string unitPrice)
{
    const double price = numbers::num(unitPrice);
    line.unit_price = std::move(unitPrice);
    line.price_tax_inclusive = numbers::doubleText(taxRate(line) * price + price);
}

} // namespace cart
