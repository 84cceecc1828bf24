#pragma once

#include <memory>
#include <string>
#include <vector>

#include "models/product/product.h"
#include "utils/money.h"

// The money of a sale, computed from the decimal texts of each line in doubles, in a fixed order
// (multiplication before division) so that every screen and the uploaded order agree to the last bit.
// Prices that are not usable count as 0, discounts stay within 0 to 100 and negative quantities count
// as 0 (amount_limits.h), so no amount is ever NaN, infinite or negative.
namespace cart {

// Line total with taxes: price_tax_inclusive x quantity, less the discount percent.
double calculateFinalPrice(const Product& line);

// Line amount without taxes, printed on each cart line: the same rule over unit_price.
double calculateFinalPriceWithoutTaxes(const Product& line);

// The amount to pay: the line totals with taxes added in line order, from 0.
double getTotalAmount(const std::vector<Product>& lines);
double getTotalAmount(const std::vector<std::shared_ptr<Product>>& lines);

// Tax of one line; 0 when the two price texts are identical (both absent included).
double calculateTax(const Product& line);

// The line taxes added in line order, from 0.
double getTaxAmount(const std::vector<Product>& lines);
double getTaxAmount(const std::vector<std::shared_ptr<Product>>& lines);

// The rate a downloaded product is stored with: the double text of (inclusive - unit) / unit.
// A unit price of 0 gives "Infinity" or "NaN", which is kept as the stored form.
std::string taxRateText(const Product& product);

// The rate used to compute: num(unitTax), but 0 when that is not a finite number, so a product
// whose unit price was 0 at download cannot turn an amount into NaN or Infinity.
double taxRate(const Product& line);

// The same figures as money, in minor units of a currency with `decimals` decimals. Each line is
// rounded once and the cart's figures are sums of rounded lines, so the lines of a receipt or of an
// order add up to its total to the cent; a line's tax is its total less its amount without taxes.
money::Minor lineTotal(const Product& line, int decimals);
money::Minor lineAmount(const Product& line, int decimals);
money::Minor lineTax(const Product& line, int decimals);
// The discount of a line as an amount without taxes: unit price x quantity x percent / 100.
money::Minor lineDiscount(const Product& line, int decimals);
money::Minor totalAmount(const std::vector<Product>& lines, int decimals);
money::Minor totalAmount(const std::vector<std::shared_ptr<Product>>& lines, int decimals);
money::Minor taxAmount(const std::vector<Product>& lines, int decimals);
money::Minor taxAmount(const std::vector<std::shared_ptr<Product>>& lines, int decimals);

// Rewrites the unit price and derives price_tax_inclusive as the double text of r x p + p.
void setUnitPrice(Product& line, std::string unitPrice);

} // namespace cart
