#pragma once

#include "state/app_wide.h"

#include "models/category/category.h"
#include "models/pricelist/price_list.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <vector>

class QQmlEngine;

// The product categories and the price lists; starts with the stored ones.
class CategoryProvider : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool categoriesLoaded READ categoriesLoaded NOTIFY changed)
    Q_PROPERTY(bool priceListsLoaded READ priceListsLoaded NOTIFY changed)
    Q_PROPERTY(int categoryCount READ categoryCount NOTIFY changed)
    Q_PROPERTY(int priceListCount READ priceListCount NOTIFY changed)
    POS_APP_WIDE_OBJECT(CategoryProvider)

public:
    bool categoriesLoaded() const { return m_categoriesLoaded; }
    bool priceListsLoaded() const { return m_priceListsLoaded; }
    int categoryCount() const { return static_cast<int>(m_categories.size()); }
    int priceListCount() const { return static_cast<int>(m_priceLists.size()); }
    const std::vector<Category>& categories() const { return m_categories; }
    const std::vector<PriceListItem>& priceLists() const { return m_priceLists; }

    // Reads the price lists again, e.g. once a shop's lists have been stored at opening.
    Q_INVOKABLE void fetchPriceListDataFromDb();

signals:
    void changed();

private:
    std::vector<Category> m_categories;
    std::vector<PriceListItem> m_priceLists;
    bool m_categoriesLoaded = false;
    bool m_priceListsLoaded = false;
};
