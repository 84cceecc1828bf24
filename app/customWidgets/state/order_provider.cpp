#include "state/order_provider.h"

#include "storage/database/my_database.h"

#include <algorithm>

namespace {

std::int64_t micros(const QDateTime& time)
{
    return time.toMSecsSinceEpoch() * 1000;
}

} // namespace

OrderProvider::OrderProvider()
{
    fetchOrderFromDatabase();
}

OrderProvider::DayRange OrderProvider::dayRange(QDate start, QDate end)
{
    const QString pattern = QStringLiteral("yyyy-MM-dd");
    // The whole end day counts, up to its last microsecond.
    return {micros(start.startOfDay()), micros(end.addDays(1).startOfDay()) - 1,
            start.toString(pattern) + QStringLiteral("-") + end.toString(pattern)};
}

void OrderProvider::fetchOrderFromDatabase()
{
    show(MyDatabase::db().getOrders(), true);
}

void OrderProvider::chooseDateRange(QDate start, QDate end)
{
    if (!start.isValid() || !end.isValid() || end < start)
        return;
    const DayRange range = dayRange(start, end);
    m_rangeText = range.text;
    show(MyDatabase::db().getOrdersByDate(range.from, range.to), false);
}

void OrderProvider::chooseDayRange(const QString& start, const QString& end)
{
    chooseDateRange(QDate::fromString(start, Qt::ISODate), QDate::fromString(end, Qt::ISODate));
}

void OrderProvider::clearDateRange()
{
    m_rangeText.clear();
    fetchOrderFromDatabase();
}

void OrderProvider::show(QFuture<std::vector<StoredOrder>> orders, bool everyOrder)
{
    whenLoaded(this, std::move(orders), "The stored orders", [this, everyOrder](std::vector<StoredOrder> items) {
        m_all = std::move(items);
        if (everyOrder)
            m_offlineCount = static_cast<int>(std::count_if(m_all.begin(), m_all.end(), [](const StoredOrder& o) {
                return o.order.sync_status == "unsync";
            }));
        m_loaded = true;
        setOfflineSelect(false);
    });
}

void OrderProvider::setOfflineSelect(bool offline)
{
    m_offline = offline;
    m_selected = 0;
    const std::string wanted = offline ? "unsync" : "sync";
    m_shown.clear();
    for (const StoredOrder& order : m_all) {
        if (order.order.sync_status == wanted)
            m_shown.push_back(order);
    }
    emit shownOrdersChanged();
    emit changed();
}

void OrderProvider::setSelectedOrderIndex(int index)
{
    if (index < 0 || index >= count() || index == m_selected)
        return;
    m_selected = index;
    emit changed();
}
