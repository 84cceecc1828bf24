/*
 * Hands a stored order to the shared uploader and reduces its outcome to what the cashier needs,
 * leaving the message empty when the server accepted the order.
 */
#include "screens/orders/order_block.h"

#include "state/order_uploader.h"

OrderBlock::OrderBlock(OrderUploader& uploader, QObject* parent)
    : QObject(parent)
    , m_uploader(uploader)
{
}

QFuture<OrderBlock::Result> OrderBlock::orderSyncWithServer(const StoredOrder& stored)
{
    return m_uploader.upload(stored.rowId, stored.order, stored.uploadBody())
        .then(this, [](const UploadOutcome& outcome) {
            return Result{outcome.accepted, outcome.answered, outcome.accepted ? QString() : outcome.message};
        });
}
