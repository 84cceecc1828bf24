#include "screens/orders/order_list_model.h"

#include "screens/common/translate.h"
#include "state/order_provider.h"

namespace {

const Order* firstOrder(const StoredOrder& stored)
{
    const auto& orders = stored.order.orders;
    return orders && !orders->empty() ? &orders->front() : nullptr;
}

} // namespace

OrderListModel::OrderListModel(QObject* parent)
    : QAbstractListModel(parent)
{
    connect(&OrderProvider::instance(), &OrderProvider::shownOrdersChanged, this, [this] {
        beginResetModel();
        endResetModel();
    });
}

QString OrderListModel::listedTime(const QDateTime& time, const QLocale& locale)
{
    QString date = locale.dateFormat(QLocale::ShortFormat);
    if (!date.contains(QLatin1String("yyyy")))
        date.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    // The long form carries the seconds, and a time zone that the list leaves out.
    QString clock = locale.timeFormat(QLocale::LongFormat);
    clock.remove(QLatin1Char('t')).replace(QLatin1String("  "), QLatin1String(" "));
    return locale.toString(time, date + QLatin1Char(' ') + clock.trimmed());
}

int OrderListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : OrderProvider::instance().count();
}

QVariant OrderListModel::data(const QModelIndex& index, int role) const
{
    const auto& shown = OrderProvider::instance().shownOrders();
    if (!index.isValid() || index.row() >= static_cast<int>(shown.size()))
        return {};
    const StoredOrder& stored = shown[static_cast<std::size_t>(index.row())];
    const Order* order = firstOrder(stored);
    switch (role) {
    case NameRole:
        return order ? QString::fromStdString(order->name.value_or("")) : QString();
    case DateLineRole: {
        const QString created = order ? QString::fromStdString(order->creation_date.value_or("")) : QString();
        const QDateTime time = QDateTime::fromString(created, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        return translate(QStringLiteral("date")) + QStringLiteral(" - ") +
               (time.isValid() ? listedTime(time) : created);
    }
    case OfflineRole:
        return stored.order.sync_status != "sync";
    default:
        return {};
    }
}

QHash<int, QByteArray> OrderListModel::roleNames() const
{
    return {{NameRole, "name"}, {DateLineRole, "dateLine"}, {OfflineRole, "offline"}};
}
