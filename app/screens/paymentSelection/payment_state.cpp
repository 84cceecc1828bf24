/*
 * Drives the payment page from three sources: the methods come from the payment block, the ticks
 * and paid sum from the shared payment provider, the total and customer from the cart. Their
 * change signals lead to refresh(), which rebuilds the rows and emits changed(). makePayment()
 * runs the checks, then pay() records the order as a coroutine and moves on to the confirmation.
 * m_fields keeps the typed texts under the same indexes as m_methods.
 */
#include "screens/paymentSelection/payment_state.h"

#include <QPointer>

#include <algorithm>

#include "customWidgets/keyboard_helper.h"
#include "customWidgets/message_bar.h"
#include "customWidgets/navigator.h"
#include "models/order/order_builder.h"
#include "screens/common/pages.h"
#include "screens/common/translate.h"
#include "screens/paymentSelection/payment_tiles.h"
#include "state/cart_count_notifier.h"
#include "state/category_provider.h"
#include "state/customer_text.h"
#include "state/order_provider.h"
#include "state/order_uploader.h"
#include "state/run_currency.h"
#include "state/user_provider.h"
#include "storage/database/my_database.h"
#include "utils/money.h"

namespace {

QString withSymbol(money::Minor amount)
{
    return RunCurrency::instance().currencySymbol() +
           QString::fromStdString(money::text(amount, money::runDecimals()));
}

void refuse(const char* key)
{
    MessageBar::instance().hide();
    MessageBar::instance().showError(translate(QString::fromLatin1(key)));
}

// A refusal whose cause the cashier has just mended leaves the screen at once.
void withdraw(const char* key)
{
    MessageBar::instance().withdraw(translate(QString::fromLatin1(key)));
}

} // namespace

PaymentState::PaymentState(QObject* parent)
    : PaymentState(CartCountNotifier::instance(), MyDatabase::db(), OrderUploader::instance(), parent)
{
}

PaymentState::PaymentState(CartCountNotifier& cart, MyDatabase& database, OrderUploader& uploader,
                           QObject* parent)
    : QObject(parent)
    , m_cart(cart)
    , m_provider(PaymentProvider::instance())
    , m_bloc(database, uploader)
{
    connect(&m_bloc, &PaymentBlock::changed, this, [this] {
        const auto& latest = m_bloc.latest();
        // Anything but a completed response with data leaves the page unloaded and its methods
        // untouched.
        if (latest.status != Status::COMPLETED || !latest.data)
            return;
        m_methods = *latest.data;
        // One empty field per method: both lists are reached with the same index and must keep the
        // same length.
        m_fields.assign(m_methods.size(), QString());
        m_loaded = true;
        refresh();
    });
    connect(&m_cart, &CartCountNotifier::changed, this, &PaymentState::refresh);
    connect(&m_provider, &PaymentProvider::changed, this, &PaymentState::refresh);
    // Started after the connections are made, so the signal announcing the methods finds its
    // receiver.
    m_bloc.getPayments();
}

PaymentState::~PaymentState()
{
    m_bloc.dispose();
    // The provider is shared and outlives the page. Cutting the connection before the list is
    // emptied keeps a change signal from calling refresh() on an object being destroyed.
    m_provider.disconnect(this);
    m_provider.removeSelectedList();
}

money::Minor PaymentState::total() const
{
    return m_cart.totalMinor();
}

QString PaymentState::totalText() const
{
    return withSymbol(total());
}

QString PaymentState::paidText() const
{
    return withSymbol(m_provider.paidMinor());
}

QString PaymentState::returnText() const
{
    const money::Minor paid = m_provider.paidMinor();
    // Does not go below zero: 15.00 paid on 12.00 returns 3.00, and 10.00 paid on 12.00 returns
    // 0.00.
    return withSymbol(paid > total() ? paid - total() : 0);
}

QString PaymentState::customerName() const
{
    // Without a customer the translated word for one stands in as a placeholder.
    return m_cart.hasCustomer() ? m_cart.customerName() : translate(QStringLiteral("customer"));
}

void PaymentState::refresh()
{
    const int decimals = money::runDecimals();
    // One entry per method, in the order of m_methods. An empty entry means not ticked, while zero
    // means ticked without an amount yet; the row's tick is read from this difference.
    std::vector<std::optional<money::Minor>> amounts;
    for (const PaymentRef& method : m_methods) {
        if (m_provider.isSelected(method))
            amounts.push_back(orderbuild::tenderedAmount(*method, decimals).value_or(0));
        else
            amounts.emplace_back();
    }
    const auto figures = paymenttiles::figures(amounts, total());

    std::vector<PaymentMethodModel::Row> rows;
    rows.reserve(m_methods.size());
    for (std::size_t i = 0; i < m_methods.size(); ++i) {
        PaymentMethodModel::Row row;
        row.name = QString::fromStdString(m_methods[i]->name.value_or(""));
        row.ticked = amounts[i].has_value();
        row.amountText = m_fields[i];
        // A method without a figure keeps an empty change label and text and is not marked as due.
        if (figures[i]) {
            row.due = figures[i]->due;
            row.changeLabel = translate(row.due ? QStringLiteral("stillDue") : QStringLiteral("change"));
            row.changeText = withSymbol(figures[i]->amount);
        }
        rows.push_back(std::move(row));
    }
    m_rows.setRows(std::move(rows));
    emit changed();
}

void PaymentState::toggleMethod(int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= m_methods.size())
        return;
    const PaymentRef& method = m_methods[static_cast<std::size_t>(index)];
    if (m_provider.isSelected(method)) {
        // Emptied before the provider is told, because its change signal runs refresh(), which
        // copies this field into the row.
        m_fields[static_cast<std::size_t>(index)].clear();
        m_provider.deletePayment(method);
    } else {
        m_provider.addPayment(method);
    }
    // Unticking the last method leaves nothing selected, so the message asking for one may stay.
    if (!m_provider.selectedPayments().empty())
        withdraw("selectOnePaymentOption");
}

void PaymentState::setAmount(int index, const QString& text)
{
    if (index < 0 || static_cast<std::size_t>(index) >= m_methods.size())
        return;
    // The text is kept exactly as typed, so the rebuilt row shows the same characters and not a
    // reformatted amount.
    m_fields[static_cast<std::size_t>(index)] = text;
    m_provider.updateReturn(index, m_methods[static_cast<std::size_t>(index)], total(), text.toStdString());
    // Called directly so that the row takes up the typed text without relying on a signal from the
    // provider.
    refresh();
    if (m_provider.paidMinor() >= total())
        withdraw("tenderedAmountLessThanAmt");
}

void PaymentState::clearAll()
{
    // The fields go first for the same reason as in toggleMethod(): a refresh set off by the
    // provider must find them empty.
    for (QString& field : m_fields)
        field.clear();
    m_provider.clearAmounts();
}

void PaymentState::changeCustomer()
{
    // The answer comes later, when the cart may be gone. The callback holds the cart and not this
    // page, so it does not depend on the page still existing.
    QPointer<CartCountNotifier> cart(&m_cart);
    Navigator::instance().push(Pages::CustomerSelection, {}, [cart](const QVariant& result) {
        if (cart)
            cart->setCustomer(customertext::read(result));
        if (cart && cart->hasCustomer())
            withdraw("pleaseSelectCustomer");
    });
}

void PaymentState::makePayment()
{
    KeyboardHelper::hideKeyboard();
    // A second press while an order is being recorded must not record the sale twice.
    if (m_busy)
        return;
    // The checks stop at the first failure, so the cashier sees one reason at a time: no method,
    // then too little paid, then no customer.
    if (m_provider.selectedPayments().empty())
        return refuse("selectOnePaymentOption");
    if (m_provider.paidMinor() < total())
        return refuse("tenderedAmountLessThanAmt");
    if (!m_cart.hasCustomer())
        return refuse("pleaseSelectCustomer");
    // The task is not awaited; a QCoro task starts at once and runs on after the returned object
    // is dropped.
    pay();
}

bool PaymentState::payIfCovered()
{
    // Too little paid returns false silently here, whereas makePayment() would show a refusal.
    if (m_busy || m_provider.selectedPayments().empty() || m_provider.paidMinor() < total())
        return false;
    makePayment();
    return true;
}

void PaymentState::fillExactTotal()
{
    if (m_methods.empty())
        return;
    const PaymentRef& first = m_methods.front();
    // Toggling a method that is already ticked would untick it and clear its amount.
    if (!m_provider.isSelected(first))
        toggleMethod(0);
    const int decimals = money::runDecimals();
    // What the other methods already cover. With a total of 20.00, 3.00 on the first method and
    // 5.00 on the second, 8.00 is paid, the others hold 5.00 and the first gets 15.00.
    const money::Minor others = m_provider.paidMinor() - orderbuild::tenderedAmount(*first, decimals).value_or(0);
    // When the others alone exceed the total, the first method gets zero instead of a negative
    // amount.
    const money::Minor due = std::max<money::Minor>(total() - others, 0);
    setAmount(0, QString::fromStdString(money::text(due, decimals)));
}

QCoro::Task<void> PaymentState::pay()
{
    // The page can be destroyed while the order is being recorded; this pointer then turns null.
    QPointer<PaymentState> self(this);
    setBusy(true);
    const std::optional<PriceListItem> priceList = CategoryProvider::instance().getSelectedPriceListItem();
    // Zero stands for no selected price list, or one without an id.
    const std::int64_t priceListId = priceList && priceList->id ? *priceList->id : 0;
    // A copy taken before the wait, so the confirmation shows the customer of this sale whatever
    // happens to the cart meanwhile. The customer check in makePayment() must come before this
    // dereference.
    std::optional<Customer> customer = Customer::fromJson(m_cart.customer()->toJson());

    const std::optional<OrderModel> order = co_await m_bloc.orderSyncWithServer(
        m_cart, customer, m_provider, priceListId, UserProvider::instance());
    // No member may be touched after the wait until this check has passed.
    if (!self)
        co_return;
    setBusy(false);
    // The page stays open with its entries and is no longer busy, so the cashier can try again.
    if (!order) {
        MessageBar::instance().showError(translate(QStringLiteral("orderNotStored")));
        co_return;
    }
    OrderProvider::instance().fetchOrderFromDatabase();
    Navigator::instance().replace(
        Pages::OrderConfirm,
        {{QStringLiteral("customer"), customertext::write(*customer)},
         {QStringLiteral("order"), QString::fromStdString(json::toText(order->toJson()))}});
}

void PaymentState::setBusy(bool busy)
{
    // The signal goes out only on a real change of the flag.
    if (m_busy == busy)
        return;
    m_busy = busy;
    emit busyChanged();
}
