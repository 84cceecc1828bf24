#pragma once

#include <QString>
#include <QVariant>

#include <optional>

#include "models/customer/customer.h"

// The customer as it travels between pages (a page's property, what a page closes with): its JSON text.
namespace customertext {

QString write(const Customer& customer);

// The customer in a page's property or result; nothing when it was left without a choice (or holds
// something that is not a customer).
std::optional<Customer> read(const QVariant& value);

} // namespace customertext
