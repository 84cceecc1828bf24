/*
 * Uploads stored orders to the server and marks their rows as synced, either in catch-up rounds or
 * on request through upload(). uploadOffline walks the offline orders one after another, and send
 * does the work for one: it posts the order, then writes the new status. m_inFlight lets callers
 * share a running upload, m_taken remembers rows the server accepted, and m_marked those whose
 * status was written too. A round with something left over is tried again by m_retry after a
 * growing pause.
 */
#include "state/order_uploader.h"

#include <QPromise>

#include <qcoro/qcorofuture.h>

#include "networking/api_error.h"
#include "networking/custom_dio.h"
#include "state/app_wide.h"
#include "state/order_provider.h"
#include "storage/database/my_database.h"
#include "utils/log.h"

OrderUploader& OrderUploader::instance()
{
    static OrderUploader* const uploader = [] {
        auto* made = new OrderUploader(MyDatabase::db(), &CustomDio::getClient);
        // The orders list follows an order that reached the server, whoever uploaded it.
        connect(made, &OrderUploader::orderUploaded, &OrderProvider::instance(),
                &OrderProvider::fetchOrderFromDatabase);
        return made;
    }();
    return *uploader;
}

OrderUploader::OrderUploader(MyDatabase& database, ClientMaker makeClient, QObject* parent)
    : QObject(parent)
    , m_database(database)
    , m_makeClient(std::move(makeClient))
{
    m_retry.setSingleShot(true);
    connect(&m_retry, &QTimer::timeout, this, [this] { uploadOffline(); });
}

// Holding cancels the waiting retry and blocks new ones, but a round already running goes on;
// releasing the hold starts nothing until catchUp is called again.
void OrderUploader::holdCatchUp(bool held)
{
    m_held = held;
    if (held)
        m_retry.stop();
}

void OrderUploader::catchUp(std::chrono::milliseconds delay)
{
    if (m_held)
        return;
    // The earlier time wins: with 10 s left, a delay of 30 s is ignored and one of 2 s replaces
    // it.
    if (!m_retry.isActive() || m_retry.remainingTimeAsDuration() > delay)
        m_retry.start(delay);
}

QCoro::Task<void> OrderUploader::uploadOffline()
{
    if (m_catchingUp)
        co_return;
    m_catchingUp = true;
    bool allUploaded = true;
    try {
        // Rows come in the order they were made: the oldest sale goes first.
        const std::vector<StoredOrder> stored = co_await m_database.getOfflineOrders();
        for (const StoredOrder& row : stored) {
            QFuture<UploadOutcome> sent = upload(row.rowId, row.order, row.uploadBody());
            const UploadOutcome outcome = co_await sent;
            if (outcome.accepted)
                continue;
            allUploaded = false;
            // A refused order waits for the next round; the younger ones still go now.
            if (outcome.serverAway)
                break;
        }
    } catch (const std::exception& error) {
        qCWarning(lcUpload).noquote() << "The offline orders could not be read:" << error.what();
        allUploaded = false;
    }
    // Reset on the failure path too, since the catch block falls through to here; otherwise no
    // later round could start.
    m_catchingUp = false;
    if (allUploaded) {
        m_pause = kFirstPause;
        co_return;
    }
    retryLater();
}

void OrderUploader::retryLater()
{
    qCInfo(lcUpload) << "Offline orders wait; next try in" << m_pause.count() / 1000.0 << "s";
    catchUp(m_pause);
    // The pause just used doubles for the next time, up to five minutes: 3 minutes becomes 5, not
    // 6.
    m_pause = std::min<std::chrono::milliseconds>(m_pause * 2, std::chrono::minutes(5));
}

QFuture<UploadOutcome> OrderUploader::upload(std::int64_t rowId, OrderModel order, std::string body)
{
    // The row was already marked in this run, so a caller with an older copy gets success without
    // another request.
    if (m_marked.contains(rowId))
        return QtFuture::makeReadyFuture(UploadOutcome{true, true, false, {}});
    if (const auto running = m_inFlight.find(rowId); running != m_inFlight.end())
        return running->second;
    auto outcome = std::make_shared<QPromise<UploadOutcome>>();
    outcome->start();
    QFuture<UploadOutcome> future = outcome->future();
    // The entry must exist before send starts: the coroutine runs at once up to its first wait,
    // and erases the entry when done.
    m_inFlight.emplace(rowId, future);
    send(rowId, std::move(order), std::move(body), std::move(outcome));
    return future;
}

QCoro::Task<void> OrderUploader::send(std::int64_t rowId, OrderModel order, std::string body,
                                      std::shared_ptr<QPromise<UploadOutcome>> outcome)
{
    const std::string name =
        order.orders && !order.orders->empty() ? order.orders->front().name.value_or("") : "";
    UploadOutcome result;
    if (m_taken.contains(rowId)) {
        // The server has it already; only the row still has to say so.
        result.answered = true;
        result.accepted = true;
    } else {
        try {
            const APIClient client = co_await m_makeClient();
            const LoginResponse reply = co_await client.orderSync(body);
            result.answered = true;
            result.accepted = reply.accepted();
            if (!result.accepted) {
                result.message = QString::fromStdString(reply.message.value_or(""));
                qCInfo(lcUpload).noquote() << "The server did not take order" << name.c_str() << ":" << result.message;
            }
        } catch (const ApiError& error) {
            using Kind = ApiError::Kind;
            // Among the API errors, only these kinds end the round in uploadOffline; any other is
            // stored as this order's refusal and the round goes on.
            result.serverAway = error.kind() == Kind::NoConnection || error.kind() == Kind::TimedOut ||
                                error.kind() == Kind::BadAddress;
            result.message = error.message();
            qCInfo(lcUpload).noquote() << "Order" << name.c_str() << "stays offline:" << error.message();
        } catch (const std::exception& error) {
            result.serverAway = true;
            result.message = QString::fromUtf8(error.what());
            qCWarning(lcUpload).noquote() << "Order" << name.c_str() << "stays offline:" << error.what();
        }
        if (result.accepted)
            m_taken.insert(rowId);
        else if (!result.serverAway) {
            // The cashier sees why on the order's detail.
            m_database.setOrderRefusal(rowId, result.message.toStdString());
        }
    }
    if (result.accepted) {
        order.sync_status = "sync";
        try {
            QFuture<int> marked =
                m_database.updateOrderStatus(rowId, name, "sync", json::toText(order.toJson()));
            // Success needs exactly one row changed. Otherwise the outcome is not accepted, but
            // m_taken keeps the next try from posting the order again.
            result.accepted = co_await marked == 1;
        } catch (const std::exception& error) {
            qCWarning(lcUpload).noquote()
                << "Order" << name.c_str() << "was uploaded but not marked so:" << error.what();
            result.accepted = false;
            result.message = QString::fromUtf8(error.what());
        }
    }
    // The map and m_marked are updated before the result is published, so a caller that reacts by
    // calling upload again meets the finished state.
    m_inFlight.erase(rowId);
    if (result.accepted)
        m_marked.insert(rowId);
    // Copied because result is moved from on the next line.
    const bool accepted = result.accepted;
    outcome->addResult(std::move(result));
    outcome->finish();
    if (accepted)
        emit orderUploaded(rowId);
}
