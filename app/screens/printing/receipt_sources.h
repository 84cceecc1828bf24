#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QPageSize>

#include <optional>

#include "screens/printing/receipt_content.h"

// The receipt's texts for the order and its customer, with the stored payment methods, the agent,
// the run's currency and the installation's contact settings.
QCoro::Task<ReceiptContent> receiptContentFor(Order order, std::optional<Customer> customer);

// The receipt document of the order for its customer, as the preview shows it. The page format is
// taken and not used: the document is always A4.
QCoro::Task<QByteArray> generateInvoice(QPageSize pageFormat, Order order, std::optional<Customer> customer);
