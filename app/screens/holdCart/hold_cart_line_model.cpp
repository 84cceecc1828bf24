/*
 * Serves one held cart's products to QML as a flat list of finished texts. setLines() replaces the
 * whole content at once, and data() builds each text on request from the stored product and the
 * run's currency.
 */
#include "screens/holdCart/hold_cart_line_model.h"

#include "screens/holdCart/hold_cart_texts.h"
#include "state/run_currency.h"
#include "utils/optional_text.h"

void HoldCartLineModel::setLines(std::vector<Product> lines)
{
    // The swap must lie between the begin and end calls, so that views drop their old rows and
    // read the new ones.
    beginResetModel();
    m_lines = std::move(lines);
    endResetModel();
}

int HoldCartLineModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a row, and rows of a flat list have no children.
    return parent.isValid() ? 0 : static_cast<int>(m_lines.size());
}

QVariant HoldCartLineModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const Product& line = m_lines[static_cast<std::size_t>(index.row())];
    const RunCurrency& currency = RunCurrency::instance();
    switch (role) {
    case ImageUrlRole:
        return optionalText(line.image_url);
    case NameRole:
        return optionalText(line.display_name);
    case UnitPriceRole:
        return holdcart::unitPriceLine(line, currency.currencySymbol(), currency.symbolBefore());
    case QuantityRole:
        return holdcart::quantityLine(line);
    case DiscountRole:
        return holdcart::discountLine(line);
    default:
        return {};
    }
}

QHash<int, QByteArray> HoldCartLineModel::roleNames() const
{
    // QML delegates bind to these names, so renaming one here breaks the delegates that use it.
    return {{ImageUrlRole, "imageUrl"},
            {NameRole, "name"},
            {UnitPriceRole, "unitPriceText"},
            {QuantityRole, "quantityText"},
            {DiscountRole, "discountText"}};
}
