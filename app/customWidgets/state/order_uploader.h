#pragma once

#include <QFuture>
#include <QObject>
#include <QTimer>

#include <chrono>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include <qcoro/qcorotask.h>

#include "models/order/order_model.h"
#include "networking/api_client.h"

class MyDatabase;
template <class T> class QPromise;

// How an upload ended: taken by the server, refused with its message, or no reply (and why).
struct UploadOutcome {
    bool accepted = false;
    bool answered = false;
    // No connection to the server at all (unreachable, timed out): later orders would fare the same.
    bool serverAway = false;
    QString message;
};

// Every upload of a stored order goes through here, so an order is never on its way twice: asking
// again while it travels gives the outcome of the upload already running. Once the server has taken an
// order, its row is marked uploaded, however long the answer took, and it is never sent again in this
// run, even when marking the row failed (marking is tried again instead). Orders left offline are
// uploaded again by themselves, oldest first and one at a time, when asked to catch up and then after
// a pause that grows while some stay offline. An order the server refuses keeps the reason on its row
// and does not hold back the younger ones; only a server that cannot be reached ends a round.
class OrderUploader : public QObject {
    Q_OBJECT

public:
    // A new client for each upload, so no two share a connection.
    using ClientMaker = std::function<QCoro::Task<APIClient>()>;

    static OrderUploader& instance();
    OrderUploader(MyDatabase& database, ClientMaker makeClient, QObject* parent = nullptr);

    // Uploads `body` for the stored row `rowId`; accepted once the server took the order and the row
    // says so. `order` is what the row holds, rewritten with the uploaded status.
    QFuture<UploadOutcome> upload(std::int64_t rowId, OrderModel order, std::string body);

    // Uploads the stored offline orders now (e.g. the network came back), or after `delay`.
    void catchUp(std::chrono::milliseconds delay = std::chrono::milliseconds(0));
    // Catches up after the current pause, e.g. once a sale stayed offline.
    void retryLater();
    // A catch-up runs or is due.
    bool catchingUp() const { return m_catchingUp || m_retry.isActive(); }
    // No catch-up starts while held, e.g. while a test drives the cashier's own uploads.
    void holdCatchUp(bool held);

signals:
    void orderUploaded(qint64 rowId);

private:
    QCoro::Task<void> uploadOffline();
    QCoro::Task<void> send(std::int64_t rowId, OrderModel order, std::string body,
                           std::shared_ptr<QPromise<UploadOutcome>> outcome);

    MyDatabase& m_database;
    ClientMaker m_makeClient;
    std::map<std::int64_t, QFuture<UploadOutcome>> m_inFlight;
    // Rows this run has seen the server take: a list read before that is not trusted about them, and
    // they are never sent again.
    std::set<std::int64_t> m_taken;
    // Of those, the rows that say so.
    std::set<std::int64_t> m_marked;
    QTimer m_retry;
    bool m_catchingUp = false;
    bool m_held = false;
    // The first pause after a failed catch-up; it doubles with every failure, up to five minutes.
    static constexpr std::chrono::milliseconds kFirstPause{std::chrono::seconds(15)};
    std::chrono::milliseconds m_pause{kFirstPause};
};
