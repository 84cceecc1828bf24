/*
 * Converts a customer to JSON text and back, giving no customer instead of an exception when the
 * text cannot be read.
 */
#include "state/customer_text.h"

#include <exception>

#include "utils/log.h"

namespace customertext {

QString write(const Customer& customer)
{
    return QString::fromStdString(json::toText(customer.toJson()));
}

std::optional<Customer> read(const QVariant& value)
{
    // A value of another type is treated like empty text: no customer and no warning.
    const QString text = value.typeId() == QMetaType::QString ? value.toString() : QString();
    if (text.isEmpty())
        return std::nullopt;
    try {
        return Customer::fromJson(json::parse(text.toStdString()));
    } catch (const std::exception& error) {
        qCWarning(lcCustomerText) << "The chosen customer could not be read:" << error.what();
        return std::nullopt;
    }
}

} // namespace customertext
