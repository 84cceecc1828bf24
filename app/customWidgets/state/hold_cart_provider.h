#pragma once

#include "state/app_wide.h"
#include "storage/database/my_database.h"
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <vector>

class QQmlEngine;

// The held (parked) carts.
class HoldCartProvider : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    Q_PROPERTY(int count READ count NOTIFY changed)
    POS_APP_WIDE_OBJECT(HoldCartProvider)

public:
    bool loaded() const { return m_loaded; }
    int count() const { return static_cast<int>(m_items.size()); }
    const std::vector<StoredHoldCart>& holdCarts() const { return m_items; }

    // Reads the held carts again; a read issued after a write sees it (the store runs in order).
    Q_INVOKABLE void reload();

signals:
    void changed();

private:
    std::vector<StoredHoldCart> m_items;
    bool m_loaded = false;
};
