/*
 * Reads order listings, all or within a time range, and shows the ones whose status fits the
 * selected tab. Each reading goes through show(), which replaces m_all and then calls
 * setOfflineSelect to rebuild m_shown, the positions of the matching orders in m_all. The two must
 * change together, or shownOrder would follow stale positions.
 */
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

// For 2024-05-01 to 2024-05-03 the upper bound is the start of 2024-05-04 in local time less one
// microsecond, which also fits days of 23 or 25 hours.
OrderProvider::DayRange OrderProvider::dayRange(QDate start, QDate end)
{
    const QString pattern = QStringLiteral("yyyy-MM-dd");
    // The whole end day counts, up to its last microsecond.
    return {micros(start.startOfDay()), micros(end.addDays(1).startOfDay()) - 1,
            start.toString(pattern) + QStringLiteral("-") + end.toString(pattern)};
}

void OrderProvider::fetchOrderFromDatabase()
{
    show(MyDatabase::db().getOrderListings());
}

void OrderProvider::chooseDateRange(QDate start, QDate end)
{
    // An unreadable or reversed pair changes nothing; one day given twice is a valid range.
    if (!start.isValid() || !end.isValid() || end < start)
        return;
    const DayRange range = dayRange(start, end);
    m_rangeText = range.text;
    fetchOrderFromDatabaseByDate(range.from, range.to);
}

void OrderProvider::fetchOrderFromDatabaseByDate(qint64 from, qint64 to)
{
    show(MyDatabase::db().getOrderListings(std::make_pair(from, to)));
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

void OrderProvider::show(QFuture<OrderListings> orders)
{
    whenLoaded(this, std::move(orders), "The stored orders", [this](OrderListings listings) {
        m_all = std::move(listings.orders);
        m_offlineCount = listings.offlineCount;
        m_loaded = true;
        // Rebuilds the positions for the new list and emits the signals, so the members above must
        // be set before it.
        setOfflineSelect(false);
    });
}

void OrderProvider::setOfflineSelect(bool offline)
{
    m_offline = offline;
    m_selected = 0;
    // An order with any other status appears on neither tab.
    const std::string wanted = offline ? "unsync" : "sync";
    m_shown.clear();
    for (std::size_t at = 0; at < m_all.size(); ++at) {
        if (m_all[at].status == wanted)
            m_shown.push_back(at);
    }
    emit shownOrdersChanged();
    emit changed();
}

const OrderListing* OrderProvider::shownOrder(int index) const
{
    if (index < 0 || index >= count())
        return nullptr;
    return &m_all[m_shown[static_cast<std::size_t>(index)]];
}

void OrderProvider::setSelectedOrderIndex(int index)
{
    if (index < 0 || index >= count() || index == m_selected)
        return;
    m_selected = index;
    emit changed();
}
