/*
 * Turns the cart and the ticked payments into a stored order and then tries to upload it within a
 * bounded wait. record() is a coroutine: it builds the order, awaits the database, and only after
 * a successful store touches the running totals, the cart, the ticked payments and the order
 * counter. The upload comes last, and its result decides just the status of the returned order and
 * whether a retry is asked for. The wait limit is one setting shared by all recorders.
 */
#include "screens/paymentSelection/sale_recorder.h"

#include <QDateTime>
#include <QPromise>
#include <QTimer>

#include <qcoro/qcorofuture.h>

#include <memory>
#include <utility>

#include "models/order/order_builder.h"
#include "state/order_uploader.h"
#include "screens/paymentSelection/order_naming.h"
#include "state/cart_count_notifier.h"
#include "state/payment_provider.h"
#include "state/user_provider.h"
#include "storage/database/my_database.h"
#include "utils/abort_point.h"
#include "utils/log.h"

namespace {

std::chrono::milliseconds& waitSetting()
{
    // One value for the whole process, created on first use; setUploadWait() affects waits that
    // start after it, since record() reads it just before waiting.
    static std::chrono::milliseconds wait{5000};
    return wait;
}

// The outcome of `upload`, or false once `bound` has passed without one.
QFuture<bool> withinBound(QObject* context, QFuture<bool> upload, std::chrono::milliseconds bound)
{
    auto promise = std::make_shared<QPromise<bool>>();
    promise->start();
    // The answer, the failure and the timer share this flag, and the first to arrive settles the
    // promise. With a bound of 5000 ms, an answer after 6000 ms finds the flag set and is dropped,
    // so the promise is not finished twice. A plain bool is enough because all three run in the
    // thread of `context`.
    auto settle = [promise, settled = std::make_shared<bool>(false)](bool outcome) {
        if (std::exchange(*settled, true))
            return;
        promise->addResult(outcome);
        promise->finish();
    };
    // An upload that ends in an exception counts as false at once instead of using up the whole
    // bound.
    upload.then(context, settle).onFailed(context, [settle] { settle(false); });
    QTimer::singleShot(bound, context, [settle] { settle(false); });
    return promise->future();
}

} // namespace

SaleRecorder::SaleRecorder(MySharedPref prefs, MyDatabase& database, OrderUploader& uploader)
    : m_prefs(std::move(prefs))
    , m_database(database)
    , m_uploader(uploader)
{
}

std::chrono::milliseconds SaleRecorder::uploadWait()
{
    return waitSetting();
}

void SaleRecorder::setUploadWait(std::chrono::milliseconds wait)
{
    waitSetting() = wait;
}

QCoro::Task<std::optional<OrderModel>>
SaleRecorder::record(CartCountNotifier& cart, std::optional<Customer> customer, PaymentProvider& payments,
                     std::int64_t priceListId, const UserProvider& users)
{
    // The page may go while the sale is recorded: the steps after an await use these, not the recorder.
    MySharedPref prefs = m_prefs;
    // `cart`, `payments` and `users` are references still used after the database awaits, so the
    // caller must keep them alive until the cart and the ticked methods are emptied.
    MyDatabase& database = m_database;
    OrderUploader& uploader = m_uploader;
    const std::int64_t sessionId = prefs.getSessionId();
    const std::int64_t lastOrderId = prefs.getLastOrderId();

    // Stays 0 when the read fails: the sale goes on, because a missing latest time is no reason to
    // refuse it.
    std::int64_t latestUsed = 0;
    try {
        latestUsed = co_await database.latestOrderTime();
    } catch (const std::exception& error) {
        qCWarning(lcPayment).noquote() << "The latest order time could not be read:" << error.what();
    }
    const ordernaming::OrderStamp stamp =
        ordernaming::makeStamp(sessionId, prefs.getLoginNumber(), QDateTime::currentDateTime(), latestUsed);

    orderbuild::OrderContext context;
    context.shopId = prefs.getShopId();
    context.sessionId = sessionId;
    context.userId = prefs.getUserId();
    context.employeeId = users.selected() ? users.selected()->id : std::nullopt;
    context.priceListId = priceListId;
    context.reference = stamp.reference;
    context.name = stamp.name;
    context.creationDate = stamp.creationDate;
    context.decimals = money::runDecimals();

    std::vector<Product> lines;
    lines.reserve(cart.products().size());
    for (const ProductRef& line : cart.products())
        lines.push_back(*line);
    // Taken before removeSelectedList() below empties the ticked methods; the order and the
    // running totals both work from this one list.
    const std::vector<Payment> tendered = payments.selectedRecords();
    const OrderUploadBody body = orderbuild::buildUploadBody(lines, tendered, customer, context);
    OrderModel order = orderbuild::storedOrder(body, customer, tendered, "unsync");

    // Stored before anything else happens to the sale: a till that stops now still has it.
    // Arguments are named, not temporaries, inside the awaits: GCC 12 can destroy those twice.
    // Every upload of the order, now and later, sends these bytes.
    const std::string content = json::toText(order.toJson());
    const std::string uploadBody = json::toText(body.toJson());
    abortpoint::reach("saleBuilt");
    std::int64_t rowId = 0;
    try {
        QFuture<std::int64_t> stored =
            database.recordSale(stamp.name, stamp.micros, "unsync", content, uploadBody);
        rowId = co_await stored;
    } catch (const std::exception& error) {
        // Nothing of the sale has been cleared or added up yet, so returning here leaves the
        // totals and the order counter as they were and the cashier can try again.
        qCWarning(lcPayment).noquote() << "The order could not be stored:" << error.what();
        co_return std::nullopt;
    }
    abortpoint::reach("saleStored");

    const orderbuild::RunningTotals totals =
        orderbuild::addPayments({prefs.getTotalCash(), prefs.getTotalBank()}, tendered, context.decimals);
    if (totals.cash != prefs.getTotalCash())
        prefs.setTotalCash(totals.cash);
    if (totals.bank != prefs.getTotalBank())
        prefs.setTotalBank(totals.bank);
    // From here on the sale exists as a stored row, so the cart and the ticked methods can go.
    // Neither is used after this point, which lets the page disappear during the upload.
    cart.removeList();
    payments.removeSelectedList();
    prefs.saveLastOrderId(lastOrderId + 1);

    // The uploader outlives the page, so the wait ends even if the page goes meanwhile.
    QFuture<bool> accepted =
        uploader.upload(rowId, order, uploadBody).then(&uploader, [](const UploadOutcome& outcome) {
            return outcome.accepted;
        });
    // Only the wait is bounded. When it runs out, `accepted` is not cancelled and the upload
    // carries on.
    QFuture<bool> answered = withinBound(&uploader, accepted, uploadWait());
    const bool uploaded = co_await answered;
    abortpoint::reach("saleAnswered");
    // Changes the returned model only; the row was stored as "unsync". A refused, a failed and a
    // late upload all arrive here as false and ask for a later retry.
    if (uploaded)
        order.sync_status = "sync";
    else
        uploader.retryLater();
    co_return order;
}
