#pragma once

#include "state/app_wide.h"
#include "storage/database/my_database.h"

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <vector>

class QQmlEngine;

// The orders of the orders tab: those stored (all, or those of a date range), the ones of the selected
// tab ("online" uploaded, "offline" not), the order whose detail shows, and the range text. Every
// reload selects the online tab and the first order. Only the list fields are held; the detail reads
// its order's content.
class OrderProvider : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    Q_PROPERTY(int count READ count NOTIFY changed)
    Q_PROPERTY(bool offlineSelected READ offlineSelected NOTIFY changed)
    Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY changed)
    Q_PROPERTY(QString dateRangeText READ dateRangeText NOTIFY changed)
    Q_PROPERTY(int offlineCount READ offlineCount NOTIFY changed)
    POS_APP_WIDE_OBJECT(OrderProvider)

public:
    // A chosen range of days, both whole days included, in microseconds since the epoch.
    struct DayRange {
        std::int64_t from = 0;
        std::int64_t to = 0;
        QString text; // "2024-05-01-2024-05-03"
    };
    static DayRange dayRange(QDate start, QDate end);

    bool loaded() const { return m_loaded; }
    // Stored orders the server has not taken yet, whatever range is shown, as of the last reading.
    int offlineCount() const { return static_cast<int>(m_offlineCount); }
    int count() const { return static_cast<int>(m_shown.size()); }
    const std::vector<OrderListing>& allOrders() const { return m_all; }
    // The order at `index` of the selected tab; none outside it.
    const OrderListing* shownOrder(int index) const;
    bool offlineSelected() const { return m_offline; }
    int selectedIndex() const { return m_selected; }
    QString dateRangeText() const { return m_rangeText; }

    // Reads every stored order again, e.g. after a sale.
    Q_INVOKABLE void fetchOrderFromDatabase();
    // Reads the orders made from `from` to `to`, microseconds since the epoch, both included.
    Q_INVOKABLE void fetchOrderFromDatabaseByDate(qint64 from, qint64 to);
    // Reads the orders of the days from `start` to `end`, both included, and shows the range.
    Q_INVOKABLE void chooseDateRange(QDate start, QDate end);
    // The same with the days as "yyyy-MM-dd", as the screen's day picker gives them.
    Q_INVOKABLE void chooseDayRange(const QString& start, const QString& end);
    // Forgets the range and reads every order again.
    Q_INVOKABLE void clearDateRange();
    Q_INVOKABLE void setOfflineSelect(bool offline);
    Q_INVOKABLE void setSelectedOrderIndex(int index);

signals:
    void changed();
    // The shown list itself changed (a reload or the other tab), not only the selection.
    void shownOrdersChanged();

private:
    void show(QFuture<OrderListings> orders);

    std::vector<OrderListing> m_all;
    // Positions in m_all: a tab of 100 000 orders is not copied.
    std::vector<std::size_t> m_shown;
    bool m_offline = false;
    int m_selected = 0;
    QString m_rangeText;
    bool m_loaded = false;
    std::int64_t m_offlineCount = 0;
};
