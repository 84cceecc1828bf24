/*
 * Presents the shops as a flat list, one row per shop, with the one agent name repeated on every
 * row. The whole content is replaced at once, and both row lookups go through the bounds check in
 * shopAt.
 */
#include "screens/shopSelectionDashboard/shop_list_model.h"

void ShopListModel::setShops(std::vector<POSConfig> shops, QString agentName)
{
    // Both members change inside the reset, so views drop their old rows before reading new ones.
    beginResetModel();
    m_shops = std::move(shops);
    m_agentName = std::move(agentName);
    endResetModel();
}

const POSConfig* ShopListModel::shopAt(int row) const
{
    return row >= 0 && row < int(m_shops.size()) ? &m_shops[std::size_t(row)] : nullptr;
}

int ShopListModel::rowCount(const QModelIndex& parent) const
{
    // Rows have no children, so a valid parent gives 0.
    return parent.isValid() ? 0 : int(m_shops.size());
}

QVariant ShopListModel::data(const QModelIndex& index, int role) const
{
    const POSConfig* shop = shopAt(index.row());
    // An invalid index has row -1, for which shopAt already gives null.
    if (!index.isValid() || !shop)
        return {};
    switch (role) {
    case NameRole:
        return QString::fromStdString(shop->name.value_or(std::string()));
    case AgentNameRole:
        return m_agentName;
    case ShowNewRole:
        return shop->display_button_new;
    case ShowResumeRole:
        return shop->display_button_resume;
    case StatusRole:
        // Empty when the shop has none: the card then shows no badge.
        return QString::fromStdString(shop->status.value_or(std::string()));
    default:
        return {};
    }
}

QHash<int, QByteArray> ShopListModel::roleNames() const
{
    return {{NameRole, "name"},
            {AgentNameRole, "agentName"},
            {ShowNewRole, "showNew"},
            {ShowResumeRole, "showResume"},
            {StatusRole, "status"}};
}
