/*
 * Opens the pages for choosing a customer and for paying, after checking the cart where payment
 * needs it.
 */
#include "screens/cart/cart_navigation.h"

#include <QPointer>

#include "customWidgets/message_bar.h"
#include "customWidgets/navigator.h"
#include "screens/common/pages.h"
#include "screens/common/translate.h"
#include "state/cart_count_notifier.h"
#include "state/customer_text.h"

namespace cartnavigation {

void chooseCustomer(CartCountNotifier& cart)
{
    // The selection may outlast the cart; the QPointer then turns null and the result is dropped.
    QPointer<CartCountNotifier> target(&cart);
    Navigator::instance().push(Pages::CustomerSelection, {}, [target](const QVariant& result) {
        if (target)
            target->setCustomer(customertext::read(result));
    });
}

void openPayment(CartCountNotifier& cart)
{
    // Checked before the customer, so an empty cart without a customer shows one message.
    if (cart.count() == 0) {
        MessageBar::instance().showError(translate(QStringLiteral("emptyCart")));
        return;
    }
    if (!cart.hasCustomer()) {
        MessageBar::instance().showError(translate(QStringLiteral("pleaseSelectCustomer")));
        return;
    }
    Navigator::instance().push(Pages::PaymentSelection);
}

} // namespace cartnavigation
