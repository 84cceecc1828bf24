/*
 * Sends stored orders to the server and marks their rows once taken. upload registers a future
 * under the row id and starts send, a coroutine that posts the body, updates the row, drops the
 * map entry, then resolves the future and signals success. A request or database error is logged
 * and ends as a false result.
 */
#include "screens/common/order_uploader.h"

#include <QLoggingCategory>
#include <QPromise>

#include <qcoro/qcorofuture.h>

#include "networking/api_error.h"
#include "networking/custom_dio.h"
#include "state/app_wide.h"
#include "storage/database/my_database.h"

Q_LOGGING_CATEGORY(lcUpload, "pos.orders.upload")

OrderUploader& OrderUploader::instance()
{
    static OrderUploader* const uploader = new OrderUploader(MyDatabase::db());
    return *uploader;
}

OrderUploader::OrderUploader(MyDatabase& database, QObject* parent)
    : QObject(parent)
    , m_database(database)
{
}

QFuture<bool> OrderUploader::upload(std::int64_t rowId, OrderModel order, std::string body)
{
    if (const auto running = m_inFlight.find(rowId); running != m_inFlight.end())
        return running->second;
    auto outcome = std::make_shared<QPromise<bool>>();
    outcome->start();
    QFuture<bool> future = outcome->future();
    // Registered before send starts, because a QCoro task runs at once up to its first suspension:
    // if send finished straight away, its erase would come before this line and a finished future
    // would stay in the map.
    m_inFlight.emplace(rowId, future);
    send(rowId, std::move(order), std::move(body), std::move(outcome));
    return future;
}

QCoro::Task<void> OrderUploader::send(std::int64_t rowId, OrderModel order, std::string body,
                                      std::shared_ptr<QPromise<bool>> outcome)
{
    const std::string name =
        order.orders && !order.orders->empty() ? order.orders->front().name.value_or("") : "";
    bool accepted = false;
    try {
        const APIClient client = co_await CustomDio::getClient();
        const LoginResponse reply = co_await client.orderSync(body);
        accepted = reply.accepted();
        if (!accepted)
            qCInfo(lcUpload).noquote() << "The server did not take order" << name.c_str() << ":"
                                       << reply.message.value_or("").c_str();
    } catch (const ApiError& error) {
        qCInfo(lcUpload).noquote() << "Order" << name.c_str() << "stays offline:" << error.message();
    } catch (const std::exception& error) {
        qCWarning(lcUpload).noquote() << "Order" << name.c_str() << "stays offline:" << error.what();
    }
    if (accepted) {
        order.sync_status = "sync";
        try {
            // Counts as done only when exactly one row changed; with 0 rows the outcome is false
            // and orderUploaded is not emitted.
            accepted =
                co_await m_database.updateOrderStatus(rowId, name, "sync", json::toText(order.toJson())) == 1;
        } catch (const std::exception& error) {
            qCWarning(lcUpload).noquote()
                << "Order" << name.c_str() << "was uploaded but not marked so:" << error.what();
            accepted = false;
        }
    }
    // Erased before the future finishes, so whoever reacts to a false result can call upload again
    // and start a new attempt.
    m_inFlight.erase(rowId);
    outcome->addResult(accepted);
    outcome->finish();
    if (accepted)
        emit orderUploaded(rowId);
}
