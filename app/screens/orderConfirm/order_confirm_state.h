#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

#include "models/customer/customer.h"
#include "models/order/order_model.h"

// The confirmation of a sale: who sold, to whom, which order, and the ways on.
class OrderConfirmState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The order and its customer as JSON text, as the payment page hands them over.
    Q_PROPERTY(QString order READ order WRITE setOrder NOTIFY changed)
    Q_PROPERTY(QString customer READ customer WRITE setCustomer NOTIFY changed)
    Q_PROPERTY(QString cashierLine READ cashierLine NOTIFY changed)
    Q_PROPERTY(QString customerLine READ customerLine NOTIFY changed)
    Q_PROPERTY(QString orderLine READ orderLine NOTIFY changed)
    // Says the sale waits on this till for the back office; empty once the back office has it.
    Q_PROPERTY(QString offlineNote READ offlineNote NOTIFY changed)

public:
    using QObject::QObject;

    QString order() const { return m_orderText; }
    void setOrder(const QString& text);
    QString customer() const { return m_customerText; }
    void setCustomer(const QString& text);

    // Empty when no cashier is selected.
    QString cashierLine() const;
    QString customerLine() const;
    QString orderLine() const;
    QString offlineNote() const;

    // A fresh dashboard with nothing below it, so going back cannot reach this sale's pages.
    Q_INVOKABLE void newOrder();
    // The receipt of the order; going back returns here.
    Q_INVOKABLE void invoice();

signals:
    void changed();

private:
    QString m_orderText;
    QString m_customerText;
    std::optional<OrderModel> m_order;
    std::optional<Customer> m_customer;
};
