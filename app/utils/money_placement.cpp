/*
 * Rounds before formatting, both at the same decimals, then places the symbol.
 */
#include "utils/money_placement.h"

QString MoneyPlacement::money(std::optional<double> amount) const
{
    if (!amount)
        return symbol;
    return place(QString::fromStdString(money::text(money::round(*amount, decimals), decimals)));
}
