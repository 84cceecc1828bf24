/*
 * Connects a CashCount to its screen and sends the cashier's statement to the server. Edits go to
 * the count and then redraw the screen, while refused input is told on the message bar. Sending
 * runs as a coroutine guarded by the busy flag, so only one statement is under way at a time; an
 * accepted reply ends in onAccepted and then the accepted signal.
 */
#include "screens/balanceScreen/cash_count_state.h"

#include <QPointer>

#include "customWidgets/message_bar.h"
#include "networking/api_error.h"
#include "screens/common/translate.h"
#include "storage/SharedPref/my_shared_pref.h"
#include "utils/log.h"

CashCountState::CashCountState(CashCount& count, MoneyPlacement placement, QObject* parent)
    : QObject(parent)
    , m_count(count)
    , m_placement(std::move(placement))
{
}

QStringList CashCountState::coinNames() const
{
    QStringList names;
    // A coin without a name gives an empty entry, so that positions still match the index setCount
    // expects.
    for (const AvailableCoin& coin : m_count.coins())
        names << QString::fromStdString(coin.name.value_or(std::string()));
    return names;
}

QString CashCountState::totalText() const
{
    return translate(QStringLiteral("total")) + QLatin1Char(' ') + m_placement.money(m_count.amount());
}

namespace {

// Takes a translation key, not the text to show.
void refuse(const char* key)
{
    MessageBar::instance().hide();
    MessageBar::instance().showError(translate(QString::fromLatin1(key)));
}

} // namespace

void CashCountState::typeAmount(const QString& text)
{
    // A refused text also redraws, so the field shows the amount that stays.
    if (m_count.typeAmount(text) == CashCount::Input::Refused)
        refuse("invalidCashAmount");
    redraw();
}

void CashCountState::setNotes(const QString& text)
{
    // Unchanged text causes no redraw.
    if (text == m_count.notes())
        return;
    m_count.setNotes(text);
    redraw();
}

void CashCountState::beginCount()
{
    m_count.beginCount();
    redraw();
}

void CashCountState::setCount(int coin, const QString& text)
{
    // Converted to std::size_t, a negative index would become a huge number.
    if (coin < 0)
        return;
    switch (m_count.setCount(std::size_t(coin), text)) {
    case CashCount::Input::Taken:
        redraw();
        break;
    // A refused count leaves the count and the amount alone and, unlike a refused amount, does not
    // redraw.
    case CashCount::Input::Refused:
        refuse("invalidCoinCount");
        break;
    case CashCount::Input::Ignored:
        break;
    }
}

void CashCountState::confirmCount()
{
    m_count.confirmCount(m_placement);
    redraw();
}

void CashCountState::discardCount()
{
    m_count.discardCount();
    redraw();
}

void CashCountState::setBusy(bool busy)
{
    // The signal goes out only on a real change.
    if (busy == m_busy)
        return;
    m_busy = busy;
    emit busyChanged();
}

void CashCountState::send(Request request, std::string body)
{
    // A second request while one is under way is dropped, so pressing the button twice sends one
    // statement.
    if (m_busy)
        return;
    setBusy(true);
    // The task is not awaited: it runs up to its first wait here and then carries on by itself.
    sendAndReport(request, std::move(body));
}

QCoro::Task<void> CashCountState::sendAndReport(Request request, std::string body)
{
    // This object can be deleted while the request is under way; the pointer then turns null.
    QPointer<CashCountState> self(this);
    const std::int64_t configId = MySharedPref().getConfigId();
    std::optional<BaseModel> reply;
    try {
        QCoro::Task<BaseModel> sending = request(configId, std::move(body));
        reply = co_await std::move(sending);
    } catch (const ApiError& error) {
        qCWarning(lcCashCount).noquote() << error.message();
    } catch (const std::exception& error) {
        qCWarning(lcCashCount) << "The cash statement was not sent:" << error.what();
    }
    // Must come before any member is used after the wait.
    if (!self)
        co_return;
    MessageBar& bar = MessageBar::instance();
    bar.hide();
    // No reply, or one without "success", counts as not accepted.
    const bool taken = reply && reply->success.value_or(false);
    const QString message = reply ? QString::fromStdString(reply->message.value_or(std::string())) : QString();
    // A failure the server gave no words for still says that it failed; an empty bar says nothing.
    if (!message.trimmed().isEmpty())
        bar.showInfo(message);
    else if (!taken)
        bar.showError(translate(QStringLiteral("somethingWentWrong")));
    // Cleared before the outcome is passed on, so that onAccepted or a receiver of accepted can
    // send again at once.
    setBusy(false);
    if (taken) {
        onAccepted();
        emit accepted();
    }
}
