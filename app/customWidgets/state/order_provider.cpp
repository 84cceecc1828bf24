#include "state/order_provider.h"

#include "storage/database/my_database.h"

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
    show(MyDatabase::db().getOrders());
}

void OrderProvider::chooseDateRange(QDate start, QDate end)
{
    if (!start.isValid() || !end.isValid() || end < start)
        return;
    const DayRange range = dayRange(start, end);
    m_rangeText = range.text;
    show(MyDatabase::db().getOrdersByDate(range.from, range.to));
}

void OrderProvider::clearDateRange()
{
    m_rangeText.clear();
    fetchOrderFromDatabase();
}

void OrderProvider::show(QFuture<std::vector<StoredOrder>> orders)
{
    whenLoaded(this, std::move(orders), "The stored orders", [this](std::vector<StoredOrder> items) {
        m_all = std::move(items);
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
    emit changed();
}

void OrderProvider::setSelectedOrderIndex(int index)
{
    if (index < 0 || index >= count() || index == m_selected)
        return;
    m_selected = index;
    emit changed();
}
