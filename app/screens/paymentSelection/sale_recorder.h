#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

#include <qcoro/qcorotask.h>

#include "models/customer/customer.h"
#include "models/order/order_model.h"
#include "storage/SharedPref/my_shared_pref.h"

class CartCountNotifier;
class MyDatabase;
class OrderUploader;
class PaymentProvider;
class UserProvider;

// Records a paid cart as an order over the stores it is given: names and builds the order, stores it
// (together with emptying the cart table), adds its payments to the session's running totals,
// empties the cart and the ticked methods, then uploads it.
class SaleRecorder {
public:
    SaleRecorder(MySharedPref prefs, MyDatabase& database, OrderUploader& uploader);

    // Waits for the server at most uploadWait(): past it the order stays offline for now and its
    // upload goes on. Nothing when the order could not be stored; the cart is then as it was.
    QCoro::Task<std::optional<OrderModel>> record(CartCountNotifier& cart, std::optional<Customer> customer,
                                                  PaymentProvider& payments, std::int64_t priceListId,
                                                  const UserProvider& users);

    static std::chrono::milliseconds uploadWait();
    static void setUploadWait(std::chrono::milliseconds wait);

private:
    MySharedPref m_prefs;
    MyDatabase& m_database;
    OrderUploader& m_uploader;
};
