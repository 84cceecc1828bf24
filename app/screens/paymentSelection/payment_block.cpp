/*
 * Serves the payment page with data and records its sale. getPayments() reads the methods in the
 * background, stores them as a completed response and emits changed(), after which latest() holds
 * them. orderSyncWithServer() leaves the whole recording to the sale recorder.
 */
#include "screens/paymentSelection/payment_block.h"

#include <utility>

#include "state/app_wide.h"
#include "storage/database/my_database.h"

// The database is held by reference and must outlive this object.
PaymentBlock::PaymentBlock(MyDatabase& database, OrderUploader& uploader, MySharedPref prefs, QObject* parent)
    : QObject(parent)
    , m_database(database)
    , m_recorder(std::move(prefs), database, uploader)
{
}

void PaymentBlock::getPayments()
{
    whenLoaded(this, m_database.getPaymentMethods(), "The payment methods",
               [this](std::vector<Payment> methods) {
                   // A read that ends after dispose() is dropped before m_latest is touched.
                   if (m_closed)
                       return;
                   std::vector<PaymentRef> payments;
                   payments.reserve(methods.size());
                   // Each method moves into a shared object of its own, so copies of the list
                   // still refer to the same payments.
                   for (Payment& method : methods)
                       payments.push_back(std::make_shared<Payment>(std::move(method)));
                   m_latest = Response<std::vector<PaymentRef>>::completed(std::move(payments));
                   emit changed();
               });
}

QCoro::Task<std::optional<OrderModel>> PaymentBlock::orderSyncWithServer(CartCountNotifier& cart,
                                                                         std::optional<Customer> customer,
                                                                         PaymentProvider& payments,
                                                                         std::int64_t priceListId,
                                                                         const UserProvider& users)
{
    // The cart, payments and users go on by reference and must stay alive until the returned task
    // has finished.
    return m_recorder.record(cart, std::move(customer), payments, priceListId, users);
}
