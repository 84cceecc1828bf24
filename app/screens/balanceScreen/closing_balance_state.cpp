/*
 * Turns a session's closing figures into display texts and sends the cashier's counted amount as
 * the closing statement. start() stores the figures and loads the count; the getters then format
 * from m_figures, and the difference also reads the count. closeSession() fixes the amount in
 * m_sent and hands the statement to the base class. After acceptance, onAccepted() builds the
 * report from that same amount and moves to the shop list.
 */
#include "screens/balanceScreen/closing_balance_state.h"

#include "customWidgets/message_bar.h"
#include "customWidgets/navigator.h"
#include "networking/custom_dio.h"
#include "screens/balanceScreen/cash_close_variant.h"
#include "screens/common/pages.h"
#include "screens/common/translate.h"
#include "screens/report/report_pages.h"
#include "state/run_currency.h"

namespace {

// The flag and the notes outlive a visit of the screen.
CashCount& closingCount()
{
    static CashCount count;
    return count;
}

// Both parameters are taken by value so that the coroutine frame owns them: the body must stay
// alive across the suspensions until the reply is in.
QCoro::Task<BaseModel> postCashClose(std::int64_t configId, std::string body)
{
    const APIClient client = co_await CustomDio::getClient();
    co_return co_await client.setCashClose(configId, body);
}

void leaveToShopSelection()
{
    Navigator::instance().removeUntil(Pages::ShopSelection, {}, Navigator::KeepPredicate());
}

} // namespace

ClosingBalanceState::ClosingBalanceState(QObject* parent)
    : ClosingBalanceState(closingCount(), RunCurrency::instance().placement(), parent)
{
}

ClosingBalanceState::ClosingBalanceState(CashCount& count, MoneyPlacement placement, QObject* parent)
    : CashCountState(count, std::move(placement), parent)
{
}

// A variant that holds no CashClose converts to a default-constructed one, so the page then starts
// with empty figures.
void ClosingBalanceState::setCashClose(const QVariant& cashClose)
{
    m_cashClose = cashClose;
    start(cashClose.value<CashClose>());
}

void ClosingBalanceState::start(CashClose figures)
{
    // The figures must be stored before firstInput() runs, because it returns a pointer into
    // m_figures.
    m_figures = std::move(figures);
    const PaymentInput* input = firstInput();
    std::vector<AvailableCoin> coins;
    std::optional<double> counted;
    // For example, a server difference of -20 with 80 counted gives a base of -100, and typing 90
    // then shows -10. Without a payment input the base stays 0 and the difference equals the
    // counted amount.
    m_differenceBase = 0.0;
    if (input) {
        coins = input->available_coins.value_or(std::vector<AvailableCoin>());
        counted = input->counted;
        // The server's difference already holds what it counted; the cashier's amount replaces that.
        m_differenceBase = input->difference.value_or(0.0) - counted.value_or(0.0);
    }
    // The count is loaded before the signals go out, since differenceText() reads it.
    // figuresChanged() refreshes the session texts, while redraw() covers the difference and the
    // count fields.
    mutableCount().revisit(std::move(coins), counted, placement().decimals);
    emit figuresChanged();
    redraw();
}

// Uses the first entry alone and returns null when the list is absent or empty. The pointer is
// valid until m_figures is next assigned.
const PaymentInput* ClosingBalanceState::firstInput() const
{
    if (!m_figures.payment_input || m_figures.payment_input->empty())
        return nullptr;
    return &m_figures.payment_input->front().second;
}

QString ClosingBalanceState::ordersLabel() const
{
    const auto& details = m_figures.orders_details;
    const QString quantity =
        details && details->quantity ? QString::number(*details->quantity) : QStringLiteral("null");
    return translate(QStringLiteral("total")) + QLatin1Char(' ') + quantity + QStringLiteral(" order");
}

QString ClosingBalanceState::ordersAmount() const
{
    // Missing details are passed on as nullopt, so money() decides how an unknown amount reads.
    const auto& details = m_figures.orders_details;
    return placement().money(details ? details->amount : std::nullopt);
}

QString ClosingBalanceState::cashName() const
{
    const auto& cash = m_figures.default_cash_details;
    return QString::fromStdString(cash ? cash->name.value_or(std::string()) : std::string());
}

QString ClosingBalanceState::cashExpected() const
{
    const auto& cash = m_figures.default_cash_details;
    return placement().money(cash ? cash->amount : std::nullopt);
}

bool ClosingBalanceState::showOpening() const
{
    const auto& cash = m_figures.default_cash_details;
    // A missing, zero or negative opening amount hides the row.
    return cash && cash->opening.value_or(0.0) > 0;
}

QString ClosingBalanceState::openingAmount() const
{
    const auto& cash = m_figures.default_cash_details;
    return placement().money(cash ? cash->opening : std::nullopt);
}

bool ClosingBalanceState::showCashPayments() const
{
    const auto& cash = m_figures.default_cash_details;
    return cash && cash->payment_amount.value_or(0.0) > 0;
}

QString ClosingBalanceState::cashPaymentsAmount() const
{
    const auto& cash = m_figures.default_cash_details;
    return placement().money(cash ? cash->payment_amount : std::nullopt);
}

QVariantList ClosingBalanceState::otherMethods() const
{
    QVariantList lines;
    // value_or() returns a copy, which the range-based for keeps alive until the loop ends.
    for (const OtherPaymentMethod& method :
         m_figures.other_payment_methods.value_or(std::vector<OtherPaymentMethod>())) {
        lines << QVariantMap{
            {QStringLiteral("name"), QString::fromStdString(method.name.value_or(std::string()))},
            {QStringLiteral("amount"), placement().money(method.amount)}};
    }
    return lines;
}

// While the field holds unreadable text, this falls back to the amount stored in the count. With a
// base of -100, an empty field gives -100.
QString ClosingBalanceState::differenceText() const
{
    return placement().money(countedToSend().value_or(count().amount()) + m_differenceBase);
}

std::optional<double> ClosingBalanceState::countedToSend() const
{
    const QString text = count().amountText().trimmed();
    if (text.isEmpty())
        return 0.0;
    bool readable = false;
    const double amount = text.toDouble(&readable);
    return readable ? std::optional<double>(amount) : std::nullopt;
}

bool ClosingBalanceState::readyToClose()
{
    if (countedToSend())
        return true;
    MessageBar::instance().showError(translate(QStringLiteral("enterValidAmount")));
    return false;
}

void ClosingBalanceState::closeSession()
{
    const std::optional<double> counted = countedToSend();
    if (!counted) {
        // Called for its error message; the result is already known to be false here.
        readyToClose();
        return;
    }
    // Kept because the reply comes later, when the field may show something else; the report must
    // use the amount that was sent.
    m_sent = *counted;
    json::Json statement = count().closingStatement();
    statement["amount"] = *counted;
    send(&postCashClose, json::toText(statement));
}

void ClosingBalanceState::showInterimReport()
{
    const double counted = countedToSend().value_or(count().amount());
    // The null QDateTime stands where onAccepted() passes the current time.
    Navigator::instance().push(Pages::SessionReport,
                               sessionreport::pageProperties(m_figures, counted, count().notes(), QDateTime()));
}

void ClosingBalanceState::keepSessionOpen()
{
    leaveToShopSelection();
}

void ClosingBalanceState::onAccepted()
{
    // Built before leaving, because removing the pages can take this object's page with them.
    const QVariantMap report =
        sessionreport::pageProperties(m_figures, m_sent, count().notes(), QDateTime::currentDateTime());
    leaveToShopSelection();
    Navigator::instance().push(Pages::SessionReport, report);
}
