#pragma once

#include "state/app_wide.h"
#include "storage/database/my_database.h"
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <vector>

class QQmlEngine;

// The orders of the orders screen; starts with the stored ones.
class OrderProvider : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    Q_PROPERTY(int count READ count NOTIFY changed)
    POS_APP_WIDE_OBJECT(OrderProvider)

public:
    bool loaded() const { return m_loaded; }
    int count() const { return static_cast<int>(m_items.size()); }
    const std::vector<StoredOrder>& orders() const { return m_items; }
    // Reads the stored orders again, e.g. after a sale.
    Q_INVOKABLE void fetchOrderFromDatabase();

signals:
    void changed();

private:
    std::vector<StoredOrder> m_items;
    bool m_loaded = false;
};
