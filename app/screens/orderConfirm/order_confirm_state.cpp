/*
 * Turns the order and customer texts handed to the confirmation page into the lines it shows. Each
 * text is kept as received beside its parsed form: the parsed form feeds the lines, and the
 * received text goes on to the invoice page. Setting either one emits the same changed signal.
 * Missing data gives an empty text or a bare label, so the page can be drawn before both have
 * arrived.
 */
#include "screens/orderConfirm/order_confirm_state.h"

#include "customWidgets/navigator.h"
#include "screens/common/pages.h"
#include "screens/common/translate.h"
#include "state/customer_text.h"
#include "state/run_currency.h"
#include "state/user_provider.h"
#include "utils/log.h"
#include "utils/money.h"

namespace {

std::optional<OrderModel> readOrder(const QString& text)
{
    // No text yet is a normal state and gives no order without a warning; only text that fails to
    // parse is logged.
    if (text.isEmpty())
        return std::nullopt;
    try {
        return OrderModel::fromJson(json::parse(text.toStdString()));
    } catch (const std::exception& error) {
        qCWarning(lcConfirm) << "The order could not be read:" << error.what();
        return std::nullopt;
    }
}

} // namespace

void OrderConfirmState::setOrder(const QString& text)
{
    if (text == m_orderText)
        return;
    m_orderText = text;
    // Unreadable text replaces the earlier order with none, so the page does not go on showing the
    // old one.
    m_order = readOrder(text);
    emit changed();
}

void OrderConfirmState::setCustomer(const QString& text)
{
    if (text == m_customerText)
        return;
    m_customerText = text;
    m_customer = customertext::read(text);
    emit changed();
}

QString OrderConfirmState::cashierLine() const
{
    const UserProvider& users = UserProvider::instance();
    // The selected user is dereferenced below, so this check has to come first.
    if (!users.hasSelected())
        return {};
    return translate(QStringLiteral("user")) + QStringLiteral(" :") +
           QString::fromStdString(users.selected()->name.value_or(""));
}

QString OrderConfirmState::customerLine() const
{
    // Without a customer or a name the label still stands, followed by nothing.
    const std::string name = m_customer ? m_customer->name.value_or("") : "";
    return translate(QStringLiteral("customer")) + QStringLiteral(" : ") + QString::fromStdString(name);
}

const Order* OrderConfirmState::firstOrder() const
{
    // The pointer leads into m_order and holds only until setOrder replaces it, so callers use it
    // at once and do not keep it.
    return m_order && m_order->orders && !m_order->orders->empty() ? &m_order->orders->front() : nullptr;
}

QString OrderConfirmState::orderLine() const
{
    const Order* order = firstOrder();
    const std::string name = order ? order->name.value_or("") : "";
    return translate(QStringLiteral("orderId")) + QStringLiteral(": ") + QString::fromStdString(name);
}

QString OrderConfirmState::offlineNote() const
{
    // Only the exact status "unsync" brings the note; a missing status or another one gives an
    // empty text.
    if (!m_order || m_order->sync_status != "unsync")
        return {};
    return translate(QStringLiteral("orderSavedOffline"));
}

namespace {

QString amountText(std::optional<double> amount)
{
    // An absent amount gives an empty text, which keeps it apart from an amount of zero.
    if (!amount)
        return {};
    // One count of decimals serves both the rounding and the text, so the two cannot disagree.
    const int decimals = money::runDecimals();
    return RunCurrency::instance().placed(
        QString::fromStdString(money::text(money::round(*amount, decimals), decimals)));
}

} // namespace

QString OrderConfirmState::paidAmount() const
{
    const Order* order = firstOrder();
    return amountText(order ? order->amount_paid : std::nullopt);
}

QString OrderConfirmState::changeAmount() const
{
    const Order* order = firstOrder();
    return amountText(order ? order->amount_return : std::nullopt);
}

void OrderConfirmState::newOrder()
{
    // The predicate answers false for every item, so no open page is picked as the one to stop at.
    Navigator::instance().removeUntil(Pages::Dashboard, {}, [](QQuickItem*) { return false; });
}

void OrderConfirmState::invoice()
{
    // The texts are passed on as received, even when the order could not be read here.
    Navigator::instance().push(Pages::InvoicePrint, {{QStringLiteral("order"), m_orderText},
                                                       {QStringLiteral("customer"), m_customerText}});
}
