#pragma once

#include "state/app_wide.h"
#include "storage/database/my_database.h"
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <cstdint>
#include <vector>

class QQmlEngine;

// The held (parked) carts in the order they were held, and the position the cashier selected.
// A held cart is removed by the id of its row: two carts held in the same second share their stamp.
class HoldCartProvider : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    Q_PROPERTY(int count READ count NOTIFY changed)
    Q_PROPERTY(int selectedIndex READ selectedIndex WRITE setSelectedOrderIndex NOTIFY selectedChanged)
    POS_APP_WIDE_OBJECT(HoldCartProvider)

public:
    // Held carts of a store of the caller's, for tests; the application uses instance().
    explicit HoldCartProvider(MyDatabase& database, QObject* parent = nullptr);

    bool loaded() const { return m_loaded; }
    int count() const { return static_cast<int>(m_items.size()); }
    const std::vector<StoredHoldCart>& holdCarts() const { return m_items; }
    int selectedIndex() const { return m_selected; }
    void setSelectedOrderIndex(int index);
    // The held cart at the selected position; null while there is none.
    const StoredHoldCart* current() const;

    // Reads the held carts again; a read issued after a write sees it (the store runs in order).
    // A list that cannot be read keeps what was shown.
    Q_INVOKABLE void fetchCartProductFromDatabase();
    // Removes the held cart at the selected position, from the list at once and from the store.
    Q_INVOKABLE void removeCurrentCartHold();
    // Removes the held cart stored in row `rowId`; the selection goes back to the first.
    void removeHold(std::int64_t rowId);

signals:
    // The list changed.
    void changed();
    void selectedChanged();

private:
    MyDatabase& database() const;

    MyDatabase* m_database = nullptr;
    std::vector<StoredHoldCart> m_items;
    bool m_loaded = false;
    int m_selected = 0;
};
