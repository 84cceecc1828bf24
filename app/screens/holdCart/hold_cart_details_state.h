#pragma once

#include <QFuture>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "screens/holdCart/hold_cart_line_model.h"

class CartCountNotifier;
class HoldCartProvider;

// The held cart at the provider's selected position, as its details show it, and resuming it.
class HoldCartDetailsState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool hasCart READ hasCart NOTIFY changed)
    Q_PROPERTY(bool hasCustomer READ hasCustomer NOTIFY changed)
    Q_PROPERTY(QString customerLine READ customerLine NOTIFY changed)
    Q_PROPERTY(QString dateLine READ dateLine NOTIFY changed)
    Q_PROPERTY(QString totalLine READ totalLine NOTIFY changed)
    Q_PROPERTY(HoldCartLineModel* lines READ lines CONSTANT)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

public:
    explicit HoldCartDetailsState(QObject* parent = nullptr);
    HoldCartDetailsState(HoldCartProvider& provider, CartCountNotifier& cart, QObject* parent);

    bool hasCart() const { return m_hasCart; }
    bool hasCustomer() const { return m_hasCustomer; }
    QString customerLine() const { return m_customerLine; }
    QString dateLine() const { return m_dateLine; }
    QString totalLine() const { return m_totalLine; }
    HoldCartLineModel* lines() { return &m_lines; }
    bool busy() const { return m_busy; }

    // Brings the held cart shown into the cart, holding the cart's current lines first when it has
    // any, and takes it off the list. Emits resumed once done; a current cart that could not be held
    // keeps everything as it was. Result: whether the cart was resumed.
    Q_INVOKABLE QFuture<bool> resume();
    // Deletes the held cart shown.
    Q_INVOKABLE void remove();

signals:
    void changed();
    void busyChanged();
    void resumed();

private:
    void follow();
    void setBusy(bool busy);

    HoldCartProvider& m_provider;
    CartCountNotifier& m_cart;
    HoldCartLineModel m_lines;
    bool m_hasCart = false;
    bool m_hasCustomer = false;
    QString m_customerLine;
    QString m_dateLine;
    QString m_totalLine;
    bool m_busy = false;
};
