#pragma once

#include <QFuture>
#include <QObject>

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include <qcoro/qcorotask.h>

#include "models/order/order_model.h"

class MyDatabase;
template <class T> class QPromise;

// Every upload of a stored order goes through here, so an order is never on its way twice: asking
// again while it travels gives the outcome of the upload already running. Once the server has taken an
// order, its row is marked uploaded, however long the answer took.
class OrderUploader : public QObject {
    Q_OBJECT

public:
    static OrderUploader& instance();
    explicit OrderUploader(MyDatabase& database, QObject* parent = nullptr);

    // Uploads `body` for the stored row `rowId`; true once the server accepted the order and the row
    // says so. `order` is what the row holds, rewritten with the uploaded status.
    QFuture<bool> upload(std::int64_t rowId, OrderModel order, std::string body);
    bool isUploading(std::int64_t rowId) const { return m_inFlight.contains(rowId); }

signals:
    void orderUploaded(qint64 rowId);

private:
    QCoro::Task<void> send(std::int64_t rowId, OrderModel order, std::string body,
                           std::shared_ptr<QPromise<bool>> outcome);

    MyDatabase& m_database;
    std::map<std::int64_t, QFuture<bool>> m_inFlight;
};
