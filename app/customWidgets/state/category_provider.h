#pragma once

#include "state/app_wide.h"

#include "models/category/category.h"
#include "models/pricelist/price_list.h"
#include "models/product/product.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <string>
#include <vector>

class MyDatabase;
class QQmlEngine;

// The category filter and the price-list choice: "All Products" then the stored categories, the
// stored price lists, and the selected index in each. The selections outlive pages and dashboards.
class CategoryProvider : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool categoriesLoaded READ categoriesLoaded NOTIFY changed)
    Q_PROPERTY(bool priceListsLoaded READ priceListsLoaded NOTIFY changed)
    Q_PROPERTY(int categoryCount READ categoryCount NOTIFY changed)
    Q_PROPERTY(int priceListCount READ priceListCount NOTIFY changed)
    Q_PROPERTY(QStringList categoryNames READ categoryNames NOTIFY changed)
    Q_PROPERTY(QStringList priceListNames READ priceListNames NOTIFY changed)
    Q_PROPERTY(int selectedCategory READ selectedCategory NOTIFY changed)
    Q_PROPERTY(int selectedPriceList READ selectedPriceList NOTIFY changed)
    POS_APP_WIDE_OBJECT(CategoryProvider)

public:
    // A provider of its own over `database`, for tests; the application uses instance().
    explicit CategoryProvider(MyDatabase& database, QObject* parent = nullptr);

    bool categoriesLoaded() const { return m_categoriesLoaded; }
    bool priceListsLoaded() const { return m_priceListsLoaded; }
    int categoryCount() const { return static_cast<int>(m_categories.size()); }
    int priceListCount() const { return static_cast<int>(m_priceLists.size()); }
    const std::vector<Category>& categories() const { return m_categories; }
    const std::vector<PriceListItem>& priceLists() const { return m_priceLists; }
    QStringList categoryNames() const;
    QStringList priceListNames() const;
    int selectedCategory() const { return m_selectedCategory; }
    int selectedPriceList() const { return m_selectedPriceList; }

    // "All Products" then the stored categories; runs at creation and again whenever a shop's
    // categories have been stored. The selected index stays as it was.
    void fetchDataFromDb();
    // Reads the price lists again, e.g. once a shop's lists have been stored at opening. The selected
    // index stays as it was.
    Q_INVOKABLE void fetchPriceListDataFromDb();

    Q_INVOKABLE void setSelected(int index);
    Q_INVOKABLE void setSelectedPriceItem(int index);
    // The list at the selected index; none when no list is stored (or the index lies past the end).
    std::optional<PriceListItem> getSelectedPriceListItem() const;

    // Writes the selected list's prices into the shared records (nothing when no list is stored),
    // then tells pricesApplied, since records shown elsewhere (the cart's lines) may have changed.
    void filterPriceList(const std::vector<ProductRef>& products);
    // The selected category's id as the filter compares it (as text, an absent id as "null"); none
    // while "All Products" is selected.
    std::optional<std::string> selectedCategoryText() const;
    // The products to show: repriced, then those of the selected category in list order.
    std::vector<ProductRef> filterProductList(const std::vector<ProductRef>& products);

signals:
    void changed();
    void pricesApplied();

private:
    MyDatabase& database() const;

    MyDatabase* m_database = nullptr;
    std::vector<Category> m_categories{Category::allProducts()};
    std::vector<PriceListItem> m_priceLists;
    int m_selectedCategory = 0;
    int m_selectedPriceList = 0;
    bool m_categoriesLoaded = false;
    bool m_priceListsLoaded = false;
};
