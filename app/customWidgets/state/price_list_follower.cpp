#include "state/price_list_follower.h"

#include <vector>

#include "models/pricelist/price_list_apply.h"
#include "state/cart_count_notifier.h"
#include "state/category_provider.h"

PriceListFollower::PriceListFollower(CartCountNotifier& cart, CategoryProvider& provider)
    : QObject(&cart)
    , m_cart(cart)
    , m_priceList(provider.selectedPriceList())
{
    rememberShown();
    connect(&cart, &CartCountNotifier::changed, this, &PriceListFollower::rememberShown);
    // Another list chosen: the lines take its prices, also those that are records of their own (a
    // scan, a restored cart). A list written again into the grid's records only shows here for the
    // lines that are those records, so a price typed on any other line stays.
    connect(&provider, &CategoryProvider::changed, this, [this, &provider] {
        if (provider.selectedPriceList() == m_priceList)
            return;
        m_priceList = provider.selectedPriceList();
        if (const auto list = provider.getSelectedPriceListItem())
            pricelist::applyPriceList(*list, m_cart.products());
        followRecords();
    });
    connect(&provider, &CategoryProvider::pricesApplied, this, &PriceListFollower::followRecords);
}

void PriceListFollower::rememberShown()
{
    m_shownPrices.clear();
    for (const ProductRef& line : m_cart.products())
        m_shownPrices[line.get()] = {line->unit_price, line->price_tax_inclusive};
}

void PriceListFollower::followRecords()
{
    std::vector<ProductRef> changedLines;
    for (const ProductRef& line : m_cart.products()) {
        const auto shown = m_shownPrices.find(line.get());
        if (shown == m_shownPrices.end() ||
            shown->second != std::pair(line->unit_price, line->price_tax_inclusive))
            changedLines.push_back(line);
    }
    if (!changedLines.empty())
        m_cart.updateCartProducts(changedLines);
}
