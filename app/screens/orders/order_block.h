#pragma once

#include <QFuture>
#include <QObject>
#include <QString>

#include <optional>

#include "storage/database/my_database.h"

class OrderUploader;

// Uploads one stored order again at the cashier's request. It goes through the uploader that also
// catches up by itself, so the same order never travels twice at once.
class OrderBlock : public QObject {
    Q_OBJECT

public:
    explicit OrderBlock(OrderUploader& uploader, QObject* parent = nullptr);

    // No text once the server took the order and its row says so; otherwise what to tell the cashier:
    // the server's message (possibly empty) when it refused, why no reply came when none did.
    struct Result {
        bool uploaded = false;
        bool answered = false;
        QString message;
    };
    QFuture<Result> orderSyncWithServer(const StoredOrder& stored);

private:
    OrderUploader& m_uploader;
};
