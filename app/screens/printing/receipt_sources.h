#pragma once

#include <QCoroTask>

#include <optional>

#include "screens/printing/receipt_content.h"

// The receipt's texts for the order and its customer, with the stored payment methods, the agent,
// the run's currency and the installation's contact settings.
QCoro::Task<ReceiptContent> receiptContentFor(Order order, std::optional<Customer> customer);
