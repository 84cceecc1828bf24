#pragma once

#include <QObject>

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "models/customer/customer.h"
#include "models/order/order_model.h"
#include "networking/response.h"
#include "state/payment_provider.h"

class CartCountNotifier;
class MyDatabase;
class OrderUploader;
class UserProvider;

// The payment page's logic: the shop's payment methods, and the order made of a paid cart.
class PaymentBlock : public QObject {
    Q_OBJECT

public:
    PaymentBlock(MyDatabase& database, OrderUploader& uploader, QObject* parent = nullptr);

    // Reads the payment methods and publishes them once read.
    void getPayments();
    const Response<std::vector<PaymentRef>>& latest() const { return m_latest; }
    // Nothing is published once the page has gone.
    void dispose() { m_closed = true; }

    // Stores the sale as an order (together with emptying the cart table), empties the cart and the
    // ticked methods, then uploads the order and waits for the server at most uploadWait(): past it
    // the order stays offline for now and its upload goes on. Nothing when the order could not be
    // stored; the cart is then as it was.
    QCoro::Task<std::optional<OrderModel>>
    orderSyncWithServer(CartCountNotifier& cart, std::optional<Customer> customer, PaymentProvider& payments,
                        std::int64_t priceListId, const UserProvider& users);

    static std::chrono::milliseconds uploadWait();
    static void setUploadWait(std::chrono::milliseconds wait);

signals:
    void changed();

private:
    MyDatabase& m_database;
    OrderUploader& m_uploader;
    Response<std::vector<PaymentRef>> m_latest = Response<std::vector<PaymentRef>>::loading();
    bool m_closed = false;
};
