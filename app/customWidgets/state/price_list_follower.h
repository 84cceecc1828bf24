#pragma once

#include <QObject>

#include <map>
#include <optional>
#include <string>
#include <utility>

#include "models/product/product.h"

class CartCountNotifier;
class CategoryProvider;

// Keeps the cart's lines on the price lists of a provider: a newly selected list prices the lines,
// and whenever a list is written into records (a line may be the grid's own record) the lines whose
// prices changed are published and saved. Lives as a child of the cart.
class PriceListFollower : public QObject {
    Q_OBJECT

public:
    PriceListFollower(CartCountNotifier& cart, CategoryProvider& provider);

private:
    // The prices of each line as the cart last published them.
    void rememberShown();
    void followRecords();

    CartCountNotifier& m_cart;
    std::map<const Product*, std::pair<std::optional<std::string>, std::optional<std::string>>> m_shownPrices;
    // The price list whose prices the lines carry.
    int m_priceList = 0;
};
