/*
 * Presents the order provider's shown orders as list rows without keeping a copy. rowCount() and
 * data() ask the provider on each call, and its shownOrdersChanged signal resets the model.
 * createdAt() and listedTime() turn a stored instant into the card's date line.
 */
#include "screens/orders/order_list_model.h"

#include "screens/common/translate.h"
#include "state/order_provider.h"

OrderListModel::OrderListModel(QObject* parent)
    : QAbstractListModel(parent)
{
    connect(&OrderProvider::instance(), &OrderProvider::shownOrdersChanged, this, [this] {
        // Nothing stands between the two calls because the rows live in the provider; the reset
        // just makes the views ask for them again.
        beginResetModel();
        endResetModel();
    });
}

QString OrderListModel::listedTime(const QDateTime& time, const QLocale& locale)
{
    QString date = locale.dateFormat(QLocale::ShortFormat);
    // In US English "M/d/yy" becomes "M/d/yyyy". The check matters, since replacing inside "yyyy"
    // would double it to eight letters.
    if (!date.contains(QLatin1String("yyyy")))
        date.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    // The long form carries the seconds, and a time zone that the list leaves out.
    QString clock = locale.timeFormat(QLocale::LongFormat);
    // From "h:mm:ss AP t" this leaves "h:mm:ss AP " and the trim below takes the last space.
    clock.remove(QLatin1Char('t')).replace(QLatin1String("  "), QLatin1String(" "));
    return locale.toString(time, date + QLatin1Char(' ') + clock.trimmed());
}

int OrderListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : OrderProvider::instance().count();
}

QVariant OrderListModel::data(const QModelIndex& index, int role) const
{
    const OrderListing* order = index.isValid() ? OrderProvider::instance().shownOrder(index.row()) : nullptr;
    if (!order)
        return {};
    switch (role) {
    case NameRole:
        return QString::fromStdString(order->name);
    case DateLineRole:
        return translate(QStringLiteral("date")) + QStringLiteral(" - ") + listedTime(createdAt(*order));
    case OfflineRole:
        // Any status other than "sync" marks the card offline.
        return order->status != "sync";
    default:
        return {};
    }
}

QDateTime OrderListModel::createdAt(const OrderListing& order)
{
    // The stored instant is the sale's second (a later sale in the same second is a microsecond on).
    const QDateTime time = QDateTime::fromMSecsSinceEpoch(order.creationDate / 1000);
    // The division above turns microseconds into milliseconds; this drops what is left below the
    // second, so 15:30:05.123 becomes 15:30:05.000.
    return time.addMSecs(-time.time().msec());
}

QHash<int, QByteArray> OrderListModel::roleNames() const
{
    return {{NameRole, "name"}, {DateLineRole, "dateLine"}, {OfflineRole, "offline"}};
}
