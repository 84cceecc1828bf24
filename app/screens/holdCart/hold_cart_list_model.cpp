/*
 * Mirrors the provider's held carts as cards and adds a highlight that belongs to this model
 * alone. A change of the carts resets the list through follow(), while a change of the selection
 * only repaints the highlight through rehighlight(). A tap goes to the provider as the new
 * selection and comes back through that second path.
 */
#include "screens/holdCart/hold_cart_list_model.h"

#include "screens/holdCart/hold_cart_texts.h"
#include "state/hold_cart_provider.h"
#include "state/run_currency.h"

HoldCartListModel::HoldCartListModel(QObject* parent)
    : HoldCartListModel(HoldCartProvider::instance(), parent)
{
}

HoldCartListModel::HoldCartListModel(HoldCartProvider& provider, QObject* parent)
    : QAbstractListModel(parent)
    , m_provider(provider)
    , m_rows(provider.count())
{
    connect(&m_provider, &HoldCartProvider::changed, this, &HoldCartListModel::follow);
    connect(&m_provider, &HoldCartProvider::selectedChanged, this, &HoldCartListModel::rehighlight);
}

void HoldCartListModel::rehighlight()
{
    // Before the first tap no card is highlighted, so there is nothing to repaint. Afterwards the
    // whole range is announced, since one card loses the highlight as another gains it; the row
    // test avoids a range ending at -1.
    if (m_tapped && m_rows > 0)
        emit dataChanged(index(0), index(m_rows - 1), {HighlightedRole});
}

void HoldCartListModel::follow()
{
    // Few held carts, each a handful of lines: rebuilding every card is cheap.
    const bool wasEmpty = empty();
    beginResetModel();
    // The row count is a copy, taken between begin and end so that it changes only as part of an
    // announced reset.
    m_rows = m_provider.count();
    endResetModel();
    if (wasEmpty != empty())
        emit emptyChanged();
}

void HoldCartListModel::tap(int row)
{
    if (row < 0 || row >= m_rows)
        return;
    // Set before the selection changes, because rehighlight() does nothing while it is false.
    m_tapped = true;
    // Tapping the card already selected, such as card 0 while the selected index is 0, changes no
    // selection, so the highlight is repainted directly.
    if (m_provider.selectedIndex() != row)
        m_provider.setSelectedOrderIndex(row);
    else
        rehighlight();
}

int HoldCartListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

QVariant HoldCartListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows)
        return {};
    const HoldCartModel& cart = m_provider.holdCarts()[static_cast<std::size_t>(index.row())].cart;
    switch (role) {
    case CustomerNameRole:
        return holdcart::customerName(cart);
    case TotalTextRole:
        return holdcart::cardTotal(cart, RunCurrency::instance().currencySymbol(),
                                   RunCurrency::instance().decimals());
    case DateTextRole:
        return holdcart::cardDate(cart);
    case HighlightedRole:
        return m_tapped && index.row() == m_provider.selectedIndex();
    default:
        return {};
    }
}

QHash<int, QByteArray> HoldCartListModel::roleNames() const
{
    return {{CustomerNameRole, "customerName"},
            {TotalTextRole, "totalText"},
            {DateTextRole, "dateText"},
            {HighlightedRole, "highlighted"}};
}
