#pragma once

#include <QString>
#include <QUrl>
#include <QVariant>

#include <optional>

#include "models/customer/customer.h"

// The pages the cart page opens, and the customer as it travels between pages: its JSON text.
namespace cartpages {

inline QUrl customerSelection()
{
    return QUrl(QStringLiteral("qrc:/VeltPos/Screens/customer/CustomerSelectionPage.qml"));
}

inline QUrl payment()
{
    return QUrl(QStringLiteral("qrc:/VeltPos/Screens/paymentSelection/PaymentSelectionPage.qml"));
}

QString customerText(const Customer& customer);

// What a closed customer page handed back: a customer, or nothing when it was left without a choice
// (or handed back something that is not a customer).
std::optional<Customer> customerFromResult(const QVariant& result);

} // namespace cartpages
