/*
 * Serves shared product records to a grid view as three texts per row, formed on each read instead
 * of being stored. That is why a new currency or a repricing needs only a redraw signal, while
 * replacing or appending rows also announces a new count. When the view nears the end, the model
 * just emits moreWanted: its owner appends the rows and keeps the has-more flag true to what is
 * left.
 */
#include "screens/home/product_list_model.h"

#include "customWidgets/message_bar.h"
#include "models/cart/amount_limits.h"
#include "screens/common/translate.h"
#include "state/cart_count_notifier.h"
#include "state/run_currency.h"
#include "utils/optional_text.h"

ProductListModel::ProductListModel(QObject* parent)
    : QAbstractListModel(parent)
{
    // Price texts carry the currency symbol, so a change of currency makes every row's text out of
    // date.
    connect(&RunCurrency::instance(), &RunCurrency::changed, this, &ProductListModel::refreshAll);
}

int ProductListModel::rowCount(const QModelIndex& parent) const
{
    // The list is flat: a valid parent is itself a row and has no children.
    return parent.isValid() ? 0 : count();
}

QVariant ProductListModel::data(const QModelIndex& index, int role) const
{
    // An invalid index has row -1, for which productAt gives null and the view an empty QVariant.
    const ProductRef product = productAt(index.row());
    return product ? tileData(product.get(), role) : QVariant();
}

QVariant ProductListModel::tileData(const Product* product, int role)
{
    switch (role) {
    case DisplayNameRole:
        return product ? optionalText(product->display_name) : QString();
    case PriceTextRole:
        return product ? priceText(*product, RunCurrency::instance().currencySymbol()) : QString();
    case ImageUrlRole:
        return product ? optionalText(product->image_url) : QString();
    default:
        return {};
    }
}

QHash<int, QByteArray> ProductListModel::roleNames() const
{
    return tileRoles();
}

QHash<int, QByteArray> ProductListModel::tileRoles()
{
    return {{DisplayNameRole, "displayName"}, {PriceTextRole, "priceText"}, {ImageUrlRole, "imageUrl"}};
}

ProductRef ProductListModel::productAt(int row) const
{
    if (row < 0 || row >= count())
        return nullptr;
    return m_products[static_cast<std::size_t>(row)];
}

void ProductListModel::setProducts(std::vector<ProductRef> products)
{
    // The same rows repriced: the view keeps its place and redraws the texts.
    if (products == m_products) {
        // The rows and their number stand, so neither a reset nor countChanged is due.
        refreshAll();
        return;
    }
    beginResetModel();
    m_products = std::move(products);
    endResetModel();
    emit countChanged();
}

void ProductListModel::appendProducts(const std::vector<ProductRef>& products)
{
    // With 40 rows and nothing to add, the range below would run from 40 to 39, which
    // beginInsertRows does not accept.
    if (products.empty())
        return;
    // Both ends are inclusive and counted before the insert: 20 products after 40 rows become rows
    // 40 to 59.
    beginInsertRows({}, count(), count() + static_cast<int>(products.size()) - 1);
    m_products.insert(m_products.end(), products.begin(), products.end());
    endInsertRows();
    emit countChanged();
}

void ProductListModel::refreshAll()
{
    // An empty list has no first or last index to report. No roles are named, so the view reads
    // all of them again.
    if (!m_products.empty())
        emit dataChanged(index(0), index(count() - 1));
}

bool ProductListModel::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && m_hasMore;
}

void ProductListModel::fetchMore(const QModelIndex& parent)
{
    // The flag is not cleared here, so moreWanted can come again before the owner has answered the
    // first one.
    if (canFetchMore(parent))
        emit moreWanted();
}

void ProductListModel::addToCart(int row) const
{
    addTileToCart(productAt(row));
}

void ProductListModel::addTileToCart(const ProductRef& product)
{
    if (!product)
        return;
    if (CartCountNotifier::instance().addToCart(product, false))
        MessageBar::instance().showInfo(translate(QStringLiteral("addedToCart")));
}

QString ProductListModel::priceText(const Product& product, const QString& currencySymbol)
{
    // An unsellable product gets no text at all, not even the symbol or the unit.
    if (!cart::sellable(product))
        return QString();
    QString price = currencySymbol + optionalText(product.unit_price);
    if (product.uom_name)
        price += QLatin1Char('/') + QString::fromStdString(*product.uom_name);
    return price;
}
