#include "state/category_provider.h"

#include "storage/database/my_database.h"

CategoryProvider::CategoryProvider()
{
    whenLoaded(this, MyDatabase::db().getCategories(), "The categories", [this](std::vector<Category> items) {
        m_categories = std::move(items);
        m_categoriesLoaded = true;
        emit changed();
    });
    fetchPriceListDataFromDb();
}

void CategoryProvider::fetchPriceListDataFromDb()
{
    whenLoaded(this, MyDatabase::db().getPriceList(), "The price lists",
               [this](std::vector<PriceListItem> items) {
                   m_priceLists = std::move(items);
                   m_priceListsLoaded = true;
                   emit changed();
               });
}
