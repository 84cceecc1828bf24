#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "screens/orders/order_block.h"
#include "storage/database/my_database.h"

// The detail of one order of the orders tab: its texts as shown, its lines, uploading it again and
// opening its receipt. It keeps the order it was made for, even when the list reloads meanwhile.
class OrderDetailState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The position in the shown list of the order to show.
    Q_PROPERTY(int index READ index WRITE setIndex NOTIFY changed)
    Q_PROPERTY(bool valid READ valid NOTIFY changed)
    Q_PROPERTY(bool offline READ offline NOTIFY changed)
    Q_PROPERTY(bool syncing READ syncing NOTIFY changed)
    Q_PROPERTY(QString orderName READ orderName NOTIFY changed)
    Q_PROPERTY(QString creationDate READ creationDate NOTIFY changed)
    Q_PROPERTY(QString customerName READ customerName NOTIFY changed)
    // Why the back office last refused the order while it is offline; empty otherwise.
    Q_PROPERTY(QString refusal READ refusal NOTIFY changed)
    Q_PROPERTY(QString amountPaid READ amountPaid NOTIFY changed)
    Q_PROPERTY(QString amountReturned READ amountReturned NOTIFY changed)
    Q_PROPERTY(QString totalAmount READ totalAmount NOTIFY changed)
    // One map per line: name, image, unitPrice (with the currency), qty.
    Q_PROPERTY(QVariantList lines READ lines NOTIFY changed)

public:
    explicit OrderDetailState(QObject* parent = nullptr);

    int index() const { return m_index; }
    void setIndex(int index);
    bool valid() const { return m_valid; }
    bool offline() const { return m_valid && m_stored.order.sync_status == "unsync"; }
    bool syncing() const { return m_syncing; }
    QString orderName() const;
    QString creationDate() const;
    QString customerName() const;
    QString refusal() const;
    QString amountPaid() const;
    QString amountReturned() const;
    QString totalAmount() const;
    QVariantList lines() const;

    // Reads the order at the index again, e.g. after the list reloaded.
    Q_INVOKABLE void reload();
    // Uploads the order again; then reloads the list and tells the cashier how it went.
    Q_INVOKABLE void syncOrder();
    // Opens the receipt of the order.
    Q_INVOKABLE void print() const;

signals:
    void changed();

private:
    const Order* order() const;

    OrderBlock m_block;
    StoredOrder m_stored;
    int m_index = -1;
    // Counts the reads of an order's content; only the latest one is shown.
    int m_reading = 0;
    bool m_valid = false;
    bool m_syncing = false;
};
