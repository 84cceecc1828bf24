/*
 * Decides which products are sold by weight and rounds and prints quantities accordingly.
 * soldByWeight trusts the unit's name first, then looks its id up in a process-wide set that
 * rememberWeightUnit fills. A unit with a telling category but no telling name must therefore be
 * remembered before its products are asked about. The set is reached only under its mutex.
 */
#include "models/cart/weighed.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <mutex>
#include <set>

#include "utils/money.h"

namespace cart {

namespace {

// Drops blanks and dots as well as case, so "Kg." and "k g" both become "kg".
std::string lowered(std::string_view text)
{
    std::string result;
    for (const char c : text) {
        if (c != ' ' && c != '.')
            result += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return result;
}

std::mutex& unitsLock()
{
    static std::mutex lock;
    return lock;
}

// Callers must hold unitsLock for as long as they use the returned reference.
std::set<std::int64_t>& weightUnits()
{
    static std::set<std::int64_t> units;
    return units;
}

// False for NaN, which never equals itself.
bool whole(double quantity)
{
    return std::trunc(quantity) == quantity;
}

} // namespace

bool weightUnitName(std::string_view name)
{
    static const char* const kNames[] = {"kg",       "kgs",       "g",      "gr",    "grs",   "gram",
                                         "grams",    "kilogram",  "kilograms", "kilo", "kilos", "lb",
                                         "lbs",      "pound",     "pounds", "oz",    "ounce", "ounces"};
    // The whole name has to match, so "kg box" is not a weight.
    const std::string key = lowered(name);
    return std::any_of(std::begin(kNames), std::end(kNames), [&](const char* known) { return key == known; });
}

bool weightCategory(const json::Json& category)
{
    const json::Json* name = &category;
    if (category.is_array() && category.size() >= 2)
        name = &category[1];
    else if (category.is_object() && category.contains("name"))
        name = &category["name"];
    if (!name->is_string())
        return false;
    // A substring is enough here: "Weight" and "Net weight" both count.
    return lowered(name->get_ref<const std::string&>()).find("weight") != std::string::npos;
}

void rememberWeightUnit(std::int64_t uomId)
{
    const std::lock_guard guard(unitsLock());
    // Remembering an id twice changes nothing.
    weightUnits().insert(uomId);
}

bool soldByWeight(const Product& product)
{
    if (product.uom_name && weightUnitName(*product.uom_name))
        return true;
    if (!product.uom_id)
        return false;
    const std::lock_guard guard(unitsLock());
    return weightUnits().count(*product.uom_id) > 0;
}

double roundedWeight(double quantity)
{
    // Goes through a count of thousandths: 0.7716 becomes 772, then 0.772.
    return money::toDouble(money::round(quantity, kWeightDecimals), kWeightDecimals);
}

double tidyQuantity(double quantity)
{
    return std::round(quantity * 1e6) / 1e6;
}

std::string quantityText(const Product& line)
{
    // Goods sold by weight keep their decimals even when whole, so 2 prints as "2.000"; the
    // overload below would print "2".
    if (soldByWeight(line))
        return money::text(money::round(line.unit_count, kWeightDecimals), kWeightDecimals);
    return quantityText(line.unit_count);
}

std::string quantityText(double quantity)
{
    if (whole(quantity))
        return money::text(money::round(quantity, 0), 0);
    return money::text(money::round(quantity, kWeightDecimals), kWeightDecimals);
}

std::string quantityWithUnit(const Product& line)
{
    std::string text = quantityText(line);
    // The unit is appended as the product spells it, not in lowered form.
    if (soldByWeight(line) && line.uom_name)
        text += " " + *line.uom_name;
    return text;
}

} // namespace cart
