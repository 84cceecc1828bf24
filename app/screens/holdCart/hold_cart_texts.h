#pragma once

#include <QString>

#include "models/holdCart/hold_cart_model.h"

// The texts of the held-cart list and details, built from a held cart and the run's currency.
// Amounts are in the double text (12 gives "12.0"), not in the two-decimal form of the cart.
namespace holdcart {

// What the held cart's lines come to: each line's unit price times its quantity, less its discount.
// The card and the details show this same total.
double total(const HoldCartModel& cart);

// `amount` in the double text with the symbol before it or after it.
QString amountText(double amount, const QString& symbol, bool symbolBefore);

QString customerName(const HoldCartModel& cart);
// The card: the symbol always first, then the total.
QString cardTotal(const HoldCartModel& cart, const QString& symbol);
// The card's second line: "Date - " and the stamp as stored (a blank without one).
QString cardDate(const HoldCartModel& cart);

// The details: the customer block's two lines and the total beside the products heading.
QString customerLine(const HoldCartModel& cart);
QString dateLine(const HoldCartModel& cart);
QString totalLine(const HoldCartModel& cart, const QString& symbol, bool symbolBefore);

// One product of the details.
QString unitPriceLine(const Product& line, const QString& symbol, bool symbolBefore);
QString quantityLine(const Product& line);
// "With 10%"; empty without a discount.
QString discountLine(const Product& line);

} // namespace holdcart
