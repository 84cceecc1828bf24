#pragma once

#include <QObject>

#include <cstdint>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "models/customer/customer.h"
#include "models/order/order_model.h"
#include "networking/response.h"
#include "screens/paymentSelection/sale_recorder.h"
#include "state/payment_provider.h"

class CartCountNotifier;
class MyDatabase;
class OrderUploader;
class UserProvider;

// The payment page's logic: the shop's payment methods, and the order made of a paid cart.
class PaymentBlock : public QObject {
    Q_OBJECT

public:
    PaymentBlock(MyDatabase& database, OrderUploader& uploader, MySharedPref prefs = MySharedPref(),
                 QObject* parent = nullptr);

    // Reads the payment methods and publishes them once read.
    void getPayments();
    const Response<std::vector<PaymentRef>>& latest() const { return m_latest; }
    // Nothing is published once the page has gone.
    void dispose() { m_closed = true; }

    // Records the paid cart as an order (SaleRecorder::record).
    QCoro::Task<std::optional<OrderModel>>
    orderSyncWithServer(CartCountNotifier& cart, std::optional<Customer> customer, PaymentProvider& payments,
                        std::int64_t priceListId, const UserProvider& users);

signals:
    void changed();

private:
    MyDatabase& m_database;
    SaleRecorder m_recorder;
    Response<std::vector<PaymentRef>> m_latest = Response<std::vector<PaymentRef>>::loading();
    bool m_closed = false;
};
