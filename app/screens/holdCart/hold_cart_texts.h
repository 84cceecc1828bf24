#pragma once

#include <QString>

#include "models/holdCart/hold_cart_model.h"
#include "utils/money.h"

// The texts of the held-cart list and details, built from a held cart and the run's currency.
// Amounts are money of the run's currency, written with its decimals as the cart writes them.
namespace holdcart {

// What the held cart comes to: the total of the cart it was, taxes included, as the cart page showed
// it. The card and the details show this same total.
money::Minor total(const HoldCartModel& cart, int decimals);

// `amount` with the currency's decimals and the symbol before it or after it.
QString amountText(money::Minor amount, int decimals, const QString& symbol, bool symbolBefore);

QString customerName(const HoldCartModel& cart);
// The card: the symbol always first, then the total.
QString cardTotal(const HoldCartModel& cart, const QString& symbol, int decimals);
// The card's second line: "Date - " and the stamp as stored (a blank without one).
QString cardDate(const HoldCartModel& cart);

// The details: the customer block's two lines and the total beside the products heading.
QString customerLine(const HoldCartModel& cart);
QString dateLine(const HoldCartModel& cart);
QString totalLine(const HoldCartModel& cart, const QString& symbol, bool symbolBefore, int decimals);

// One product of the details.
QString unitPriceLine(const Product& line, const QString& symbol, bool symbolBefore);
QString quantityLine(const Product& line);
// "With 10%"; empty without a discount.
QString discountLine(const Product& line);

} // namespace holdcart
