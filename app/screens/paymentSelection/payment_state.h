#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <vector>

#include <qcoro/qcorotask.h>

#include "screens/paymentSelection/payment_block.h"
#include "screens/paymentSelection/payment_method_model.h"

class CartCountNotifier;
class MyDatabase;

// The payment page: the shop's methods where a ticked method is an expanded one, an amount field per
// method, the change, what is paid and what is due, the customer, and the checks before an order is
// made. The currency symbol always stands before amounts here.
class PaymentState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(PaymentMethodModel* methods READ methods CONSTANT)
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(QString totalText READ totalText NOTIFY changed)
    Q_PROPERTY(QString paidText READ paidText NOTIFY changed)
    Q_PROPERTY(QString returnText READ returnText NOTIFY changed)
    Q_PROPERTY(QString customerName READ customerName NOTIFY changed)

public:
    // Over the application's cart and store.
    explicit PaymentState(QObject* parent = nullptr);
    PaymentState(CartCountNotifier& cart, MyDatabase& database, OrderUploader& uploader,
                 QObject* parent = nullptr);
    // The ticked methods are forgotten with the page.
    ~PaymentState() override;

    PaymentMethodModel* methods() { return &m_rows; }
    bool loaded() const { return m_loaded; }
    bool busy() const { return m_busy; }
    QString totalText() const;
    QString paidText() const;
    QString returnText() const;
    QString customerName() const;

    // Ticks an unticked method and unticks (clearing its amount) a ticked one.
    Q_INVOKABLE void toggleMethod(int index);
    Q_INVOKABLE void setAmount(int index, const QString& text);
    Q_INVOKABLE void clearAll();
    // Opens the customer selection; what it hands back, or nothing, becomes the cart's customer.
    Q_INVOKABLE void changeCustomer();
    // Checks the payment and, when it passes, makes the order and shows its confirmation.
    Q_INVOKABLE void makePayment();
    // The keys' Enter: pays only once the ticked methods cover the total; true when it paid.
    Q_INVOKABLE bool payIfCovered();
    // Ticks the first method and gives it what is still due, so that the amounts meet the total.
    Q_INVOKABLE void fillExactTotal();

signals:
    void changed();
    void busyChanged();

private:
    QCoro::Task<void> pay();
    void setBusy(bool busy);
    void refresh();
    money::Minor total() const;

    CartCountNotifier& m_cart;
    PaymentProvider& m_provider;
    PaymentBlock m_bloc;
    PaymentMethodModel m_rows;
    std::vector<PaymentRef> m_methods;
    std::vector<QString> m_fields;
    bool m_loaded = false;
    bool m_busy = false;
};
