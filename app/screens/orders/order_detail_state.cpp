/*
 * Shows one stored order in detail. setIndex() finds the listing in the order provider and reads
 * the full order from the database; the getters then derive their texts from the copy kept in
 * m_stored. After a read or an upload step, changed() makes the bound properties be read again
 * together. syncOrder() uploads the kept copy through the order block, and print() hands the same
 * copy to the receipt page as text.
 */
#include "screens/orders/order_detail_state.h"

#include "customWidgets/message_bar.h"
#include "customWidgets/navigator.h"
#include "models/cart/weighed.h"
#include "screens/common/pages.h"
#include "screens/common/translate.h"
#include "state/app_wide.h"
#include "state/customer_text.h"
#include "state/order_provider.h"
#include "state/order_uploader.h"
#include "state/run_currency.h"
#include "utils/money.h"
#include "utils/numbers.h"

namespace {

// Turns an optional text of the stored order into a QString; an absent one becomes `absent`, while
// a present but empty one stays empty.
QString text(const std::optional<std::string>& value, const QString& absent = QString())
{
    return value ? QString::fromStdString(*value) : absent;
}

QString placed(const std::string& text)
{
    return RunCurrency::instance().placed(QString::fromStdString(text));
}

// An amount of the stored order with the currency's decimals, whatever noise an older order carries.
QString amountText(double amount)
{
    const int decimals = money::runDecimals();
    return placed(money::text(money::round(amount, decimals), decimals));
}

} // namespace

OrderDetailState::OrderDetailState(QObject* parent)
    : QObject(parent)
    , m_block(OrderUploader::instance())
{
}

void OrderDetailState::setIndex(int index)
{
    // Choosing the same index again is skipped only while its order is held; after a failed read,
    // or from reload(), the order is read anew.
    if (index == m_index && m_valid)
        return;
    m_index = index;
    const OrderListing* listed = OrderProvider::instance().shownOrder(index);
    // Counted up even when nothing is listed at the index, so that a read still under way for an
    // earlier index is dropped when it ends.
    const int reading = ++m_reading;
    if (!listed) {
        m_valid = false;
        m_stored = StoredOrder();
        emit changed();
        return;
    }
    // The content is read only now: the list holds no order's content.
    whenLoaded(this, MyDatabase::db().getOrder(listed->rowId), "The order's detail",
               [this, reading](std::optional<StoredOrder> stored) {
                   if (reading != m_reading)
                       return; // another order was chosen meanwhile
                   // An order that is no longer in the database arrives as an empty optional and
                   // leaves the page invalid with a blank copy.
                   m_valid = stored.has_value();
                   m_stored = stored ? std::move(*stored) : StoredOrder();
                   emit changed();
               });
}

void OrderDetailState::reload()
{
    // Clearing the flag gets past the early return in setIndex(). Until the read ends, offline()
    // is false, so syncOrder() does nothing in between.
    m_valid = false;
    setIndex(m_index);
}

// The stored order wraps a list, of which the first entry is the one shown. Null while nothing
// valid is held or the list is absent or empty, so callers must check. The pointer leads into
// m_stored and must not be kept across another read.
const Order* OrderDetailState::order() const
{
    const auto& orders = m_stored.order.orders;
    return m_valid && orders && !orders->empty() ? &orders->front() : nullptr;
}

QString OrderDetailState::orderName() const
{
    // A held order without a name gives a single space, whereas no order at all gives an empty
    // text.
    return order() ? text(order()->name, QStringLiteral(" ")) : QString();
}

QString OrderDetailState::creationDate() const
{
    return order() ? text(order()->creation_date, QStringLiteral(" ")) : QString();
}

QString OrderDetailState::refusal() const
{
    // A refusal text kept with the order is shown only while the order is offline, so an order
    // that has since been synced does not display an old refusal.
    if (!offline() || !m_stored.refusal)
        return {};
    return translate(QStringLiteral("orderRefused")) + QLatin1Char(' ') + QString::fromStdString(*m_stored.refusal);
}

QString OrderDetailState::customerName() const
{
    const auto& customer = m_stored.order.customer;
    // Does not go through order(): a missing customer gives a single space whether or not an order
    // is held.
    return customer ? text(customer->name, QStringLiteral(" ")) : QStringLiteral(" ");
}

QString OrderDetailState::amountPaid() const
{
    const Order* o = order();
    // An amount the order does not carry shows as an empty text, not as zero.
    return o && o->amount_paid ? amountText(*o->amount_paid) : QString();
}

QString OrderDetailState::amountReturned() const
{
    const Order* o = order();
    return o && o->amount_return ? amountText(*o->amount_return) : QString();
}

QString OrderDetailState::totalAmount() const
{
    const Order* o = order();
    return o ? amountText(numbers::num(o->amount_total)) : QString();
}

QVariantList OrderDetailState::lines() const
{
    QVariantList lines;
    const Order* o = order();
    if (!o || !o->lines)
        return lines;
    // The unit price is stored as text and only gets its currency here, without the rounding of
    // amountText(). Absent names and images become empty texts, so every map has the same four
    // keys.
    for (const Line& line : *o->lines) {
        lines.append(QVariantMap{
            {QStringLiteral("name"), text(line.display_name)},
            {QStringLiteral("image"), text(line.image_url)},
            {QStringLiteral("unitPrice"), placed(line.price_unit.value_or(""))},
            {QStringLiteral("qty"), line.qty ? QString::fromStdString(cart::quantityText(*line.qty)) : QString()},
        });
    }
    return lines;
}

void OrderDetailState::syncOrder()
{
    // One upload at a time for this page; a second press, an order already synced or one not yet
    // read is ignored.
    if (!offline() || m_syncing)
        return;
    m_syncing = true;
    emit changed();
    whenLoaded(this, m_block.orderSyncWithServer(m_stored), "The order upload", [this](OrderBlock::Result result) {
        m_syncing = false;
        if (result.uploaded) {
            m_stored.order.sync_status = "sync";
            MessageBar::instance().showInfo(QString());
        } else if (result.answered) {
            MessageBar::instance().showError(result.message);
        } else {
            // Without a reply nothing changed: the order stays offline, and the cashier learns why.
            MessageBar::instance().showError(translate(QStringLiteral("orderStaysOffline")) +
                                             QStringLiteral(" (") + result.message + QLatin1Char(')'));
        }
        emit changed();
        // Depends on an answer, not on success: a refusal reloads the list as well, whereas an
        // upload without a reply leaves it as it is.
        if (result.answered)
            OrderProvider::instance().fetchOrderFromDatabase();
    });
}

void OrderDetailState::print() const
{
    const Order* o = order();
    if (!o)
        return;
    // The receipt page reads the whole stored order, as the confirmation hands it over.
    const auto& customer = m_stored.order.customer;
    // Both arguments travel as text; an order without a customer passes an empty one.
    Navigator::instance().push(
        Pages::InvoicePrint,
        {{QStringLiteral("order"), QString::fromStdString(json::toText(m_stored.order.toJson()))},
         {QStringLiteral("customer"),
          customer ? customertext::write(*customer) : QString()}});
}
