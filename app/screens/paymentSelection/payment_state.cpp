#include "screens/paymentSelection/payment_state.h"

#include <QPointer>

#include <cmath>

#include "customWidgets/keyboard_helper.h"
#include "customWidgets/message_bar.h"
#include "customWidgets/navigator.h"
#include "screens/cart/cart_pages.h"
#include "screens/common/order_uploader.h"
#include "screens/common/pages.h"
#include "screens/common/translate.h"
#include "screens/shopSelectionDashboard/run_currency.h"
#include "state/cart_count_notifier.h"
#include "state/category_provider.h"
#include "state/order_provider.h"
#include "state/user_provider.h"
#include "storage/database/my_database.h"
#include "utils/numbers.h"

namespace {

QString withSymbol(const std::string& amount)
{
    return RunCurrency::instance().currencySymbol() + QString::fromStdString(amount);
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

// Amounts are compared as the cashier sees them, in cents: 0.1 + 0.2 paid for a total of 0.3 is enough.
bool lessThanTotal(double paid, double total)
{
    return std::round(total * 100) > std::round(paid * 100);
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
        if (latest.status != Status::COMPLETED || !latest.data)
            return;
        m_methods = *latest.data;
        m_fields.assign(m_methods.size(), QString());
        m_loaded = true;
        refresh();
    });
    connect(&m_cart, &CartCountNotifier::changed, this, &PaymentState::refresh);
    connect(&m_provider, &PaymentProvider::changed, this, &PaymentState::refresh);
    m_bloc.getPayments();
}

PaymentState::~PaymentState()
{
    m_bloc.dispose();
    m_provider.disconnect(this);
    m_provider.removeSelectedList();
}

double PaymentState::total() const
{
    return m_cart.getTotalAmount();
}

QString PaymentState::totalText() const
{
    return withSymbol(numbers::twoDecimals(total()));
}

QString PaymentState::paidText() const
{
    return withSymbol(numbers::doubleText(m_provider.getTotalAmountPaidByCustomer()));
}

QString PaymentState::returnText() const
{
    const double paid = m_provider.getTotalAmountPaidByCustomer();
    return withSymbol(numbers::twoDecimals(paid > total() ? paid - total() : 0.0));
}

QString PaymentState::customerName() const
{
    return m_cart.hasCustomer() ? m_cart.customerName() : translate(QStringLiteral("customer"));
}

void PaymentState::refresh()
{
    const QString symbol = RunCurrency::instance().currencySymbol();
    std::vector<PaymentMethodModel::Row> rows;
    rows.reserve(m_methods.size());
    for (std::size_t i = 0; i < m_methods.size(); ++i) {
        const Payment& method = *m_methods[i];
        PaymentMethodModel::Row row;
        row.name = QString::fromStdString(method.name.value_or(""));
        row.ticked = m_provider.isSelected(m_methods[i]);
        row.amountText = m_fields[i];
        row.changeText = method.amountReturned ? QStringLiteral(" ") + symbol + QStringLiteral(" ") +
                                                     QString::fromStdString(*method.amountReturned)
                                               : QStringLiteral("0.00");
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
        m_fields[static_cast<std::size_t>(index)].clear();
        m_provider.deletePayment(method);
    } else {
        m_provider.addPayment(method);
    }
    if (!m_provider.selectedPayments().empty())
        withdraw("selectOnePaymentOption");
}

void PaymentState::setAmount(int index, const QString& text)
{
    if (index < 0 || static_cast<std::size_t>(index) >= m_methods.size())
        return;
    m_fields[static_cast<std::size_t>(index)] = text;
    m_provider.updateReturn(index, m_methods[static_cast<std::size_t>(index)], total(), text.toStdString());
    refresh();
    if (!lessThanTotal(m_provider.getTotalAmountPaidByCustomer(), total()))
        withdraw("tenderedAmountLessThanAmt");
}

void PaymentState::clearAll()
{
    for (QString& field : m_fields)
        field.clear();
    m_provider.clearAmounts();
}

void PaymentState::changeCustomer()
{
    QPointer<CartCountNotifier> cart(&m_cart);
    Navigator::instance().push(cartpages::customerSelection(), {}, [cart](const QVariant& result) {
        if (cart)
            cart->setCustomer(cartpages::customerFromResult(result));
        if (cart && cart->hasCustomer())
            withdraw("pleaseSelectCustomer");
    });
}

void PaymentState::makePayment()
{
    KeyboardHelper::hideKeyboard();
    if (m_busy)
        return;
    if (m_provider.selectedPayments().empty())
        return refuse("selectOnePaymentOption");
    if (lessThanTotal(m_provider.getTotalAmountPaidByCustomer(), total()))
        return refuse("tenderedAmountLessThanAmt");
    if (!m_cart.hasCustomer())
        return refuse("pleaseSelectCustomer");
    pay();
}

QCoro::Task<void> PaymentState::pay()
{
    QPointer<PaymentState> self(this);
    setBusy(true);
    const std::optional<PriceListItem> priceList = CategoryProvider::instance().getSelectedPriceListItem();
    const std::int64_t priceListId = priceList && priceList->id ? *priceList->id : 0;
    std::optional<Customer> customer = Customer::fromJson(m_cart.customer()->toJson());

    const std::optional<OrderModel> order = co_await m_bloc.orderSyncWithServer(
        m_cart, customer, m_provider, priceListId, UserProvider::instance());
    if (!self)
        co_return;
    setBusy(false);
    if (!order) {
        MessageBar::instance().showError(translate(QStringLiteral("orderNotStored")));
        co_return;
    }
    OrderProvider::instance().fetchOrderFromDatabase();
    Navigator::instance().replace(
        pages::orderConfirm(),
        {{QStringLiteral("customer"), cartpages::customerText(*customer)},
         {QStringLiteral("order"), QString::fromStdString(json::toText(order->toJson()))}});
}

void PaymentState::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    emit busyChanged();
}
