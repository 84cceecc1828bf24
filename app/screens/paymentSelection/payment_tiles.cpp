/*
 * Turns the amounts typed per payment method into the figure each ticked one shows, in two passes:
 * first the whole sum, then a running sum down the page.
 */
#include "screens/paymentSelection/payment_tiles.h"

namespace paymenttiles {

std::vector<std::optional<Figure>> figures(const std::vector<std::optional<money::Minor>>& amounts,
                                           money::Minor total)
{
    money::Minor paid = 0;
    for (const auto& amount : amounts)
        paid += amount.value_or(0);

    std::vector<std::optional<Figure>> result;
    result.reserve(amounts.size());
    money::Minor above = 0;
    // With total 100 and entries 60, none, 60 the tiles show 40 due, nothing, and 20 change; with
    // 120 and -50 both show 30 due.
    for (const auto& amount : amounts) {
        if (!amount) {
            result.emplace_back();
            continue;
        }
        above += *amount;
        if (above < total)
            result.push_back(Figure{true, total - above});
        else if (paid >= total)
            result.push_back(Figure{false, paid - total});
        else // a later negative amount undoes the cover
            result.push_back(Figure{true, total - paid});
    }
    return result;
}

} // namespace paymenttiles
