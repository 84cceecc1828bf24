/*
 * Writes a customer as JSON text and reads such text back, giving nothing when the text is empty
 * or cannot be read as a customer.
 */
#include "screens/cart/cart_pages.h"

#include <exception>

#include "utils/log.h"

namespace cartpages {

QString customerText(const Customer& customer)
{
    return QString::fromStdString(json::toText(customer.toJson()));
}

std::optional<Customer> customerFromResult(const QVariant& result)
{
    // A result of another type becomes empty text here and so counts as no choice.
    const QString text = result.typeId() == QMetaType::QString ? result.toString() : QString();
    if (text.isEmpty())
        return std::nullopt;
    try {
        return Customer::fromJson(json::parse(text.toStdString()));
    } catch (const std::exception& error) {
        qCWarning(lcCartPages) << "The chosen customer could not be read:" << error.what();
        return std::nullopt;
    }
}

} // namespace cartpages
