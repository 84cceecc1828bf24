/*
 * Serves the cart's lines to a list view from its own list of line references. On each cart change
 * follow() compares that list with the cart's: equal lists mean edits within the lines and a
 * refresh, different ones a reset. Texts are built on demand in data(), so a currency change needs
 * no more than a refresh.
 */
#include "screens/cart/cart_line_model.h"

#include "models/cart/cart_money.h"
#include "models/cart/weighed.h"
#include "state/cart_count_notifier.h"
#include "state/run_currency.h"
#include "utils/money.h"
#include "utils/optional_text.h"

CartLineModel::CartLineModel(CartCountNotifier& cart, QObject* parent)
    : QAbstractListModel(parent)
    , m_cart(cart)
    , m_lines(cart.products())
{
    connect(&m_cart, &CartCountNotifier::changed, this, &CartLineModel::follow);
    connect(&RunCurrency::instance(), &RunCurrency::changed, this, &CartLineModel::refreshAll);
}

void CartLineModel::follow()
{
    if (m_lines == m_cart.products()) {
        refreshAll();
        return;
    }
    // The list is swapped between the begin and end calls so that views never see a row count that
    // contradicts what they were told.
    beginResetModel();
    m_lines = m_cart.products();
    endResetModel();
}

void CartLineModel::refreshAll()
{
    // An empty list has no valid last row to name. Leaving out the roles marks them all as
    // changed.
    if (!m_lines.empty())
        emit dataChanged(index(0), index(static_cast<int>(m_lines.size()) - 1));
}

void CartLineModel::setSelectedIndex(int index)
{
    if (index == m_selected)
        return;
    const int previous = m_selected;
    // Stored before the signals, because a view may call data() at once. Moving from 0 to 2
    // refreshes just those two rows; an index outside the list is skipped.
    m_selected = index;
    for (const int row : {previous, index}) {
        if (row >= 0 && row < rowCount())
            emit dataChanged(this->index(row), this->index(row), {SelectedRole});
    }
}

int CartLineModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_lines.size());
}

QVariant CartLineModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const Product& line = *m_lines[static_cast<std::size_t>(index.row())];
    switch (role) {
    case NameRole:
        return optionalText(line.display_name);
    case QuantityTextRole:
        return quantityText(line);
    case DiscountTextRole:
        return discountText(line);
    case AmountTextRole:
        return amountText(line);
    case SelectedRole:
        return index.row() == m_selected;
    default:
        return {};
    }
}

QHash<int, QByteArray> CartLineModel::roleNames() const
{
    return {{NameRole, "name"},
            {QuantityTextRole, "quantityText"},
            {DiscountTextRole, "discountText"},
            {AmountTextRole, "amountText"},
            {SelectedRole, "selected"}};
}

QString CartLineModel::quantityText(const Product& line)
{
    QString result = QString::fromStdString(cart::quantityWithUnit(line)) + QStringLiteral(" * ") + optionalText(line.unit_price);
    if (line.uom_name)
        result += QLatin1Char('/') + optionalText(line.uom_name);
    return result;
}

QString CartLineModel::discountText(const Product& line)
{
    // Only a missing or empty discount gives no text; a stored "0" still gets the wording.
    if (!line.discount || line.discount->empty())
        return {};
    return QStringLiteral("with ") + optionalText(line.discount) + QLatin1Char('%');
}

QString CartLineModel::amountText(const Product& line)
{
    // The same number of decimals goes into the calculation and the text, since the minor amount
    // is scaled by it.
    const int decimals = money::runDecimals();
    const QString amount = QString::fromStdString(money::text(cart::lineAmount(line, decimals), decimals));
    return RunCurrency::instance().placed(amount);
}
