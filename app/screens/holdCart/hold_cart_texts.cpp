/*
 * Turns a held cart, or one of its products, into translated, labelled strings. Card and details
 * totals both run through total() and amountText(), so they differ only in label and symbol side.
 * Nothing is stored between calls: symbol, side and decimals come in as arguments, and missing
 * values become a zero or blank text instead of an error.
 */
#include "screens/holdCart/hold_cart_texts.h"

#include "models/cart/cart_money.h"
#include "models/cart/weighed.h"
#include "screens/common/translate.h"
#include "utils/optional_text.h"

namespace holdcart {

money::Minor total(const HoldCartModel& cart, int decimals)
{
    // A held cart without a product list comes to 0, so its total is still written as an amount.
    return cart.products ? cart::totalAmount(*cart.products, decimals) : 0;
}

QString amountText(money::Minor amount, int decimals, const QString& symbol, bool symbolBefore)
{
    const QString digits = QString::fromStdString(money::text(amount, decimals));
    // No space is put between the two: digits 12.50 and symbol $ give $12.50 or 12.50$.
    return symbolBefore ? symbol + digits : digits + symbol;
}

QString customerName(const HoldCartModel& cart)
{
    return cart.customer ? optionalText(cart.customer->name) : QString();
}

QString cardTotal(const HoldCartModel& cart, const QString& symbol, int decimals)
{
    return amountText(total(cart, decimals), decimals, symbol, true);
}

QString cardDate(const HoldCartModel& cart)
{
    return translate(QStringLiteral("date")) + QStringLiteral(" - ") +
           (cart.date ? QString::fromStdString(*cart.date) : QStringLiteral(" "));
}

QString customerLine(const HoldCartModel& cart)
{
    return translate(QStringLiteral("customer")) + QStringLiteral(" :  ") + customerName(cart);
}

QString dateLine(const HoldCartModel& cart)
{
    return translate(QStringLiteral("date")) + QStringLiteral(" :           ") + optionalText(cart.date);
}

QString totalLine(const HoldCartModel& cart, const QString& symbol, bool symbolBefore, int decimals)
{
    return translate(QStringLiteral("total")) + QLatin1Char('-') +
           amountText(total(cart, decimals), decimals, symbol, symbolBefore);
}

// The unit price is shown as the product stores it, without passing through amountText(), so the
// currency's decimals are not applied to it.
QString unitPriceLine(const Product& line, const QString& symbol, bool symbolBefore)
{
    // Without a price the symbol stands alone when it comes first, and follows a 0 otherwise.
    QString price = optionalText(line.unit_price);
    if (!line.unit_price && !symbolBefore)
        price = QStringLiteral("0");
    return translate(QStringLiteral("unitPrice")) + QStringLiteral(" : ") +
           (symbolBefore ? symbol + price : price + symbol);
}

QString quantityLine(const Product& line)
{
    return translate(QStringLiteral("quantity")) + QStringLiteral(" : ") +
           QString::fromStdString(cart::quantityWithUnit(line));
}

QString discountLine(const Product& line)
{
    // An empty discount is none, as on the cart page.
    if (!line.discount || line.discount->empty())
        return {};
    // Only a missing or empty discount gets this far as no text; a stored 0 still reads as 0%.
    return translate(QStringLiteral("withLabel")) + QLatin1Char(' ') + optionalText(line.discount) +
           QLatin1Char('%');
}

} // namespace holdcart
