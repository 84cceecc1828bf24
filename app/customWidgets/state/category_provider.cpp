/*
 * Loads the categories and price lists from the database and turns two selected indexes into a
 * repriced, filtered product list. Both constructors start both readings, and each callback emits
 * changed. The setters only store an index; filterProductList later applies the chosen list
 * through filterPriceList and then compares each product's category text with that of
 * selectedCategoryText. Prices are written into the shared product records, so the caller's
 * products change too.
 */
#include "state/category_provider.h"

#include "models/pricelist/price_list_apply.h"
#include "storage/database/my_database.h"

namespace {

QString nameOf(const std::optional<std::string>& name)
{
    return name ? QString::fromStdString(*name) : QString();
}

// A category id or a product's pos_categ_id as the filter compares them: as text, absent as "null".
std::string idText(const json::Json& value)
{
    // A string is taken without the quotes dump() would add, so the id "7" and the number 7 both
    // become 7 and match.
    if (value.is_string())
        return value.get<std::string>();
    return value.dump();
}

} // namespace

CategoryProvider::CategoryProvider()
{
    fetchDataFromDb();
    fetchPriceListDataFromDb();
}

CategoryProvider::CategoryProvider(MyDatabase& database, QObject* parent)
    : QObject(parent)
    , m_database(&database)
{
    fetchDataFromDb();
    fetchPriceListDataFromDb();
}

MyDatabase& CategoryProvider::database() const
{
    return m_database ? *m_database : MyDatabase::db();
}

void CategoryProvider::fetchDataFromDb()
{
    whenLoaded(this, database().getCategories(), "The categories", [this](std::vector<Category> items) {
        // Index 0 must stay the entry for all products, because selectedCategoryText treats it as
        // no filter; starting afresh also keeps a second reading from doubling the list.
        m_categories = {Category::allProducts()};
        m_categories.insert(m_categories.end(), items.begin(), items.end());
        m_categoriesLoaded = true;
        emit changed();
    });
}

void CategoryProvider::fetchPriceListDataFromDb()
{
    whenLoaded(this, database().getPriceList(), "The price lists", [this](std::vector<PriceListItem> items) {
        // An empty result keeps the lists already held, yet still counts as loaded.
        if (!items.empty())
            m_priceLists = std::move(items);
        m_priceListsLoaded = true;
        emit changed();
    });
}

QStringList CategoryProvider::categoryNames() const
{
    QStringList names;
    for (const Category& category : m_categories)
        names << nameOf(category.name);
    return names;
}

QStringList CategoryProvider::priceListNames() const
{
    QStringList names;
    for (const PriceListItem& list : m_priceLists)
        names << nameOf(list.name);
    return names;
}

void CategoryProvider::setSelected(int index)
{
    m_selectedCategory = index;
    emit changed();
}

void CategoryProvider::setSelectedPriceItem(int index)
{
    m_selectedPriceList = index;
    emit changed();
}

std::optional<PriceListItem> CategoryProvider::getSelectedPriceListItem() const
{
    // Index 0 is a real price list here, unlike index 0 of the categories.
    if (m_selectedPriceList < 0 || m_selectedPriceList >= priceListCount())
        return std::nullopt;
    return m_priceLists[static_cast<std::size_t>(m_selectedPriceList)];
}

void CategoryProvider::filterPriceList(const std::vector<ProductRef>& products)
{
    if (const auto list = getSelectedPriceListItem()) {
        pricelist::applyPriceList(*list, products);
        emit pricesApplied();
    }
}

std::optional<std::string> CategoryProvider::selectedCategoryText() const
{
    if (m_selectedCategory <= 0 || m_selectedCategory >= categoryCount())
        return std::nullopt;
    const std::optional<std::int64_t>& id = m_categories[static_cast<std::size_t>(m_selectedCategory)].id;
    return id ? std::to_string(*id) : std::string("null");
}

std::vector<ProductRef> CategoryProvider::filterProductList(const std::vector<ProductRef>& products)
{
    // Repricing comes first and covers the whole input, including products the category filter
    // then drops.
    filterPriceList(products);
    const std::optional<std::string> wanted = selectedCategoryText();
    if (!wanted)
        return products;
    std::vector<ProductRef> shown;
    for (const ProductRef& product : products) {
        if (product && idText(product->pos_categ_id) == *wanted)
            shown.push_back(product);
    }
    return shown;
}
