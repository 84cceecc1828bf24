/*
 * Computes a demo product catalogue from an index instead of storing it: name, price, barcode,
 * category and unit follow by division and remainder, so the same index gives the same product.
 * Product records share nameFor with the pictures and unitCents with the price lists, which keeps
 * them in agreement. Indexes start at 0 and ids at 1. setImageBase has to be called before pages
 * are built, or the image addresses lack their base.
 */
#include "catalogue.h"
#include "product_picture.h"

#include "seed_data.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace demo {

namespace {

constexpr std::array<const char*, 16> kQualities{
    "Organic", "Fresh",  "Classic", "Premium", "Smoked", "Spiced", "Roasted", "Sparkling",
    "Golden",  "Rustic", "Wild",    "Crunchy", "Creamy", "Zesty",  "Mild",    "Farmhouse",
};

constexpr std::array<const char*, 25> kGoods{
    "Coffee Beans", "Green Tea",     "Apple Juice",   "Sourdough Bread", "Cheddar",
    "Olive Oil",    "Almonds",       "Honey",         "Tomatoes",        "Chicken Breast",
    "Salmon",       "Yoghurt",       "Granola",       "Dark Chocolate",  "Lemonade",
    "Penne",        "Basmati Rice",  "Peanut Butter", "Oat Milk",        "Strawberries",
    "Potato Chips", "Mineral Water", "Butter",        "Muesli Bars",     "Ginger Ale",
};

constexpr std::array<int, 3> kTaxPercent{15, 10, 5};

std::int64_t roundHalfUp(double value)
{
    return static_cast<std::int64_t>(std::floor(value + 0.5));
}

// EAN-13 with a check digit; private-use prefix 20 so it clashes with no real article.
std::string barcodeFor(std::int64_t index)
{
    // Twelve digits: the prefix, then the id right-aligned over zeros. Index 0 gives 200000000001;
    // with weights 1 and 3 in turn the sum is 2 + 3 = 5, so the check digit is 5. The outer
    // remainder turns 10 into 0 when the sum is a multiple of ten.
    std::string digits = "20" + std::string(10, '0');
    std::string number = std::to_string(index + 1);
    digits.replace(digits.size() - number.size(), number.size(), number);
    int sum = 0;
    for (std::size_t i = 0; i < digits.size(); ++i)
        sum += (digits[i] - '0') * (i % 2 == 0 ? 1 : 3);
    return digits + static_cast<char>('0' + (10 - sum % 10) % 10);
}

std::string nameFor(std::int64_t index)
{
    // 16 qualities times 25 goods give 400 distinct names. Index 17 is "Fresh Green Tea", and
    // index 400 starts over as "Organic Coffee Beans 2". The 16 below must stay equal to the
    // number of qualities, or pairs repeat or go missing.
    const auto combos = static_cast<std::int64_t>(kQualities.size() * kGoods.size());
    std::string name = std::string(kQualities[static_cast<std::size_t>(index) % kQualities.size()]) + " " +
                       kGoods[static_cast<std::size_t>(index / 16) % kGoods.size()];
    if (index >= combos)
        name += " " + std::to_string(index / combos + 1);
    return name;
}

} // namespace

std::string centsText(std::int64_t cents)
{
    // The zero pads a one-digit fraction: 1205 gives "12.05". The amount must not be negative.
    const std::string fraction = std::to_string(cents % 100);
    return std::to_string(cents / 100) + "." + (fraction.size() == 1 ? "0" : "") + fraction;
}

Catalogue::Catalogue(std::int64_t productCount)
    : m_productCount(productCount)
{
}

std::int64_t Catalogue::unitCents(std::int64_t productId) const
{
    if (productId < 1 || productId > m_productCount)
        return -1;
    // Gives 99 to 4998 cents. 7919 shares no factor with 4900, so prices repeat only after 4900
    // products; id 2 gets 99 + 3019 = 3118, that is 31.18.
    return 99 + ((productId - 1) * 7919) % 4900;
}

// The index must lie within the catalogue, as unitCents gives -1 outside it; productPage stops at
// the last product.
Json Catalogue::product(std::int64_t index) const
{
    const std::int64_t id = index + 1;
    const std::int64_t unit = unitCents(id);
    const int taxPercent = kTaxPercent[static_cast<std::size_t>(index) % kTaxPercent.size()];
    const std::int64_t withTax = roundHalfUp(static_cast<double>(unit) * (100 + taxPercent) / 100.0);
    // The two conditions can meet: index 31 is weighed and without a unit, so to_weight is true
    // while the uom keys are absent.
    const bool weighed = index % 7 == 3;
    const bool withoutUnit = index % 9 == 4;

    Json item;
    item["id"] = id;
    if (!withoutUnit) {
        item["uom_id"] = weighed ? 2 : 1;
        item["uom_name"] = weighed ? "kg" : "Unit(s)";
    }
    item["to_weight"] = weighed;
    item["barcode"] = index % 17 == 16 ? Json(nullptr) : Json(barcodeFor(index));
    item["pos_categ_id"] = index % 23 == 22 ? Json(false) : Json(index % seed::kCategoryCount + 1);
    item["image_url"] = m_imageBase + "/images/products/" + std::to_string(id) + ".png";
    item["price_tax_inclusive"] = centsText(withTax);
    item["price_tax_exclusive"] = centsText(unit);
    item["unit_price"] = centsText(unit);
    item["lst_price"] = centsText(unit);
    item["display_name"] = nameFor(index);
    std::string code = std::to_string(id);
    // The size check keeps the unsigned subtraction from wrapping. Id 7 becomes PRD-00007, and
    // longer ids stay whole.
    if (code.size() < 5)
        code.insert(0, 5 - code.size(), '0');
    item["default_code"] = "PRD-" + code;
    return item;
}

QByteArray Catalogue::picture(std::int64_t productId) const
{
    if (productId < 1 || productId > m_productCount)
        return {};
    const std::int64_t index = productId - 1;
    // Products without a category get a colour past the categories'.
    const bool withoutCategory = index % 23 == 22;
    // withoutCategory repeats the test in product(), so the two must change together. The extra
    // colour is why productPicture is given the category count plus one.
    const int category = withoutCategory ? seed::kCategoryCount : static_cast<int>(index % seed::kCategoryCount);
    return productPicture(nameFor(index), category, seed::kCategoryCount + 1);
}

Json Catalogue::productPage(std::int64_t offset, std::int64_t limit) const
{
    Json page = Json::array();
    const std::int64_t end = std::min(m_productCount, offset + limit);
    for (std::int64_t index = offset; index < end; ++index)
        page.push_back(product(index));
    return page;
}

std::int64_t Catalogue::categoryCount()
{
    return seed::kCategoryCount;
}

Json Catalogue::categoryPage(std::int64_t offset, std::int64_t limit) const
{
    Json page = Json::array();
    const std::int64_t end = std::min(categoryCount(), offset + limit);
    for (std::int64_t index = offset; index < end; ++index) {
        // Every fifth category is a sub-category of the one that opens its group.
        const bool child = index % 5 != 0;
        // Shares the products out evenly, the remainder going one each to the first categories:
        // 100 products over 12 categories would make 9 for the first four and 8 for the others.
        const std::int64_t perCategory =
            m_productCount / categoryCount() + (index < m_productCount % categoryCount() ? 1 : 0);
        // The parent is the first of the group of five: index 7 gets 7 - 2 + 1 = 6, the id of the
        // category at index 5.
        page.push_back(Json{{"id", index + 1},
                            {"name", seed::categoryName(static_cast<int>(index))},
                            {"parent_id", child ? Json(index - index % 5 + 1) : Json(false)},
                            {"product_count", perCategory}});
    }
    return page;
}

Json Catalogue::priceLists() const
{
    Json publicPrices = Json::array();
    Json memberPrices = Json::array();
    const std::int64_t priced = std::min<std::int64_t>(m_productCount, 40);
    for (std::int64_t id = 1; id <= priced; ++id) {
        const std::int64_t unit = unitCents(id);
        publicPrices.push_back(Json{{"productId", id}, {"price", static_cast<double>(unit) / 100.0}});
        // Prices here are JSON numbers, not decimal text. Product 1 at 99 cents comes to 89.1 for
        // members, rounded to 89 and sent as 0.89.
        memberPrices.push_back(
            Json{{"productId", id}, {"price", static_cast<double>(roundHalfUp(unit * 0.9)) / 100.0}});
    }
    return Json::array({
        Json{{"id", 1}, {"name", "Public Pricelist"}, {"data", publicPrices}},
        Json{{"id", 2}, {"name", "Members (-10%)"}, {"data", memberPrices}},
    });
}

} // namespace demo
