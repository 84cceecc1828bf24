/*
 * Completes a downloaded product in place before it is stored: its tax text is worked out, and its
 * unit is looked up by id in the units reply when there is one.
 */
#include "screens/home/product_preparation.h"

#include <algorithm>
#include <string>

#include "models/cart/amount_limits.h"
#include "models/cart/cart_money.h"
#include "models/cart/weighed.h"
#include "utils/log.h"

namespace productprep {

void nameUnit(const UOMResponse& units, Product& product)
{
    if (!units.uom)
        return;
    // The first unit with the same id wins; without a match the product keeps the unit fields it
    // came with.
    const auto unit = std::find_if(units.uom->begin(), units.uom->end(),
                                   [&](const UOMModel& candidate) { return candidate.id == product.uom_id; });
    if (unit != units.uom->end()) {
        product.uom_id = unit->id;
        product.uom_name = unit->name;
        // Two empty optionals compare equal, so a unit without an id can match here; the id is
        // tested before it is read.
        if (unit->id && cart::weightCategory(unit->category_id))
            cart::rememberWeightUnit(*unit->id);
    }
}

void prepare(Product& product, const std::optional<UOMResponse>& units)
{
    // The warning stops nothing: the product still gets its tax text and unit.
    if (!cart::sellable(product))
        qCWarning(lcCatalogue).noquote()
            << "Product" << product.id.value_or(0)
            << QString::fromStdString(product.display_name.value_or(std::string()))
            << "has a price that is not usable:" << QString::fromStdString(cart::priceProblem(product))
            << "- it shows no price and cannot be sold";
    product.unitTax = cart::taxRateText(product);
    if (units)
        nameUnit(*units, product);
}

} // namespace productprep
