#include "screens/orderConfirm/order_confirm_state.h"

#include <QLoggingCategory>

#include "customWidgets/navigator.h"
#include "screens/cart/cart_pages.h"
#include "screens/common/pages.h"
#include "screens/common/translate.h"
#include "state/user_provider.h"

Q_LOGGING_CATEGORY(lcConfirm, "pos.confirm", QtInfoMsg)

namespace {

std::optional<OrderModel> readOrder(const QString& text)
{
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
    m_order = readOrder(text);
    emit changed();
}

void OrderConfirmState::setCustomer(const QString& text)
{
    if (text == m_customerText)
        return;
    m_customerText = text;
    m_customer = cartpages::customerFromResult(text);
    emit changed();
}

QString OrderConfirmState::cashierLine() const
{
    const UserProvider& users = UserProvider::instance();
    if (!users.hasSelected())
        return {};
    return translate(QStringLiteral("user")) + QStringLiteral(" :") +
           QString::fromStdString(users.selected()->name.value_or(""));
}

QString OrderConfirmState::customerLine() const
{
    const std::string name = m_customer ? m_customer->name.value_or("") : "";
    return translate(QStringLiteral("customer")) + QStringLiteral(" : ") + QString::fromStdString(name);
}

QString OrderConfirmState::orderLine() const
{
    std::string name;
    if (m_order && m_order->orders && !m_order->orders->empty())
        name = m_order->orders->front().name.value_or("");
    return translate(QStringLiteral("orderId")) + QStringLiteral(": ") + QString::fromStdString(name);
}

QString OrderConfirmState::offlineNote() const
{
    if (!m_order || m_order->sync_status != "unsync")
        return {};
    return translate(QStringLiteral("orderSavedOffline"));
}

void OrderConfirmState::newOrder()
{
    Navigator::instance().removeUntil(pages::dashboard(), {}, [](QQuickItem*) { return false; });
}

void OrderConfirmState::invoice()
{
    Navigator::instance().push(pages::invoicePrint(), {{QStringLiteral("order"), m_orderText},
                                                       {QStringLiteral("customer"), m_customerText}});
}
