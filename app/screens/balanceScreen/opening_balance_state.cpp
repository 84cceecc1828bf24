/*
 * Loads the offered coins into a fresh count, sends the opening statement and, once it is
 * accepted, clears the app-opened flag and records the opening time. OpeningBalanceGate::claim()
 * reads the same flag, so the gate then finds no dialog due.
 */
#include "screens/balanceScreen/opening_balance_state.h"

#include "networking/custom_dio.h"
#include "screens/common/cash_open_variant.h"
#include "screens/report/session_clock.h"
#include "state/run_currency.h"
#include "storage/SharedPref/my_shared_pref.h"

namespace {

QCoro::Task<BaseModel> postCashOpen(std::int64_t configId, std::string body)
{
    const APIClient client = co_await CustomDio::getClient();
    co_return co_await client.setCashOpen(configId, body);
}

} // namespace

OpeningBalanceState::OpeningBalanceState(QObject* parent)
    : OpeningBalanceState(RunCurrency::instance().placement(), parent)
{
}

// The base receives a reference to m_state before that member is constructed, so its constructor
// may bind the reference but must not read through it.
OpeningBalanceState::OpeningBalanceState(MoneyPlacement placement, QObject* parent)
    : CashCountState(m_state, std::move(placement), parent)
{
}

void OpeningBalanceState::setCashOpen(const QVariant& cashOpen)
{
    m_cashOpen = cashOpen;
    start(cashOpen.value<CashOpen>());
}

void OpeningBalanceState::start(const CashOpen& cashOpen)
{
    mutableCount().start(cashOpen.available_coins.value_or(std::vector<AvailableCoin>()),
                         placement().decimals);
    redraw();
}

void OpeningBalanceState::openSession()
{
    send(&postCashOpen, json::toText(count().openingStatement()));
}

void OpeningBalanceState::onAccepted()
{
    MySharedPref prefs;
    prefs.setAppOpened(false);
    sessionclock::recordOpened(prefs.getSessionId(), QDateTime::currentDateTime());
}
