/*
 * Gives the till's preferences named getters and setters over two shared back ends: the preference
 * store for ordinary values and the vault for the login key. Replies from the back office are
 * split into single keys when saved, with absent numbers stored as 0. Instances hold no values of
 * their own, so a change made through one is seen by the others on the same store and vault. The
 * logged-in state depends on both back ends, and logout() empties both.
 */
#include "storage/SharedPref/my_shared_pref.h"

#include "storage/SharedPref/login_key_vault.h"
#include "storage/SharedPref/preference_keys.h"
#include "storage/SharedPref/preference_store.h"
#include "utils/log.h"
#include "utils/numbers.h"
#include "utils/optional_text.h"

#include <QCoreApplication>

#include <utility>

namespace {

// The result is always engaged: a missing text becomes an empty string, not an empty optional.
std::optional<std::string> stdText(const QString& value)
{
    return value.toStdString();
}

} // namespace

MySharedPref::MySharedPref()
    : MySharedPref(PreferenceStore::shared(), LoginKeyVault::shared())
{
}

MySharedPref::MySharedPref(std::shared_ptr<PreferenceStore> store, std::shared_ptr<LoginKeyVault> vault)
    : m_store(std::move(store))
    , m_vault(std::move(vault))
{
}

QCoro::Task<void> MySharedPref::load()
{
    // Keep the vault alive while start-up waits, whatever happens to this accessor.
    std::shared_ptr<LoginKeyVault> vault = m_vault;
    co_await vault->load();
}

QCoro::Task<void> MySharedPref::settle()
{
    // Local copies live in the coroutine's frame, so both back ends outlast this accessor while
    // the wait is suspended.
    std::shared_ptr<PreferenceStore> store = m_store;
    std::shared_ptr<LoginKeyVault> vault = m_vault;
    store->sync();
    co_await vault->settle();
}

void MySharedPref::settleWhenQuitting()
{
    static bool connected = false;
    // The first call gets false and connects; later calls get true and return, so quitting runs
    // settle() once.
    if (std::exchange(connected, true))
        return;
    // waitFor() spins an event loop until the task ends, which lets the vault's jobs and timers
    // still deliver their answers during the quit. qApp must exist when this is called.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, qApp, [] { QCoro::waitFor(MySharedPref().settle()); });
}

QString MySharedPref::getLoginKey() const
{
    return m_vault->value();
}

void MySharedPref::setLoginKey(const QString& loginKey)
{
    m_vault->setValue(loginKey);
}

bool MySharedPref::isLoggedIn() const
{
    // Until the vault has loaded, the stored flag alone decides, because an empty key then only
    // means that it was not read yet. The flag in the store is not changed here, only the answer.
    bool loggedIn = m_store->boolean(prefkeys::isLogged);
    if (loggedIn && m_vault->isLoaded() && m_vault->value().isEmpty()) {
        // The key did not survive the restart (no credential store on this machine): every request
        // would be refused, so the agent has to log in again.
        qCWarning(lcPrefs) << "Preferences: logged in, but the login key is gone; asking for a new login";
        loggedIn = false;
    }
    logCustom(loggedIn);
    return loggedIn;
}

void MySharedPref::setIsLoggedIn()
{
    // Sets the flag only. Once the vault is loaded, isLoggedIn() still says false unless
    // setLoginKey() has supplied a key.
    m_store->setBoolean(prefkeys::isLogged, true);
    logCustom(true);
}

void MySharedPref::setInitalData(const SplashResponse& splash)
{
    logCustom(splash);
    m_store->setText(prefkeys::orderPrefix, optionalText(splash.order_prefix));
    // A limit missing from the reply is stored as 0 and overwrites an earlier one.
    m_store->setInteger(prefkeys::orderLimit, splash.syc_order_limit.value_or(0));
}

// Replaces the whole agent record, so a field absent from this reply does not keep the previous
// agent's value. The login key and the logged-in flag are set separately.
void MySharedPref::saveAgentData(const LoginResponse& agent)
{
    logCustom(agent);
    m_store->setInteger(prefkeys::userId, agent.user_id.value_or(0));
    m_store->setInteger(prefkeys::agentId, agent.agent_id.value_or(0));
    m_store->setText(prefkeys::agentProfileImage, optionalText(agent.agentProfileImage));
    m_store->setText(prefkeys::agentName, optionalText(agent.agent_name));
    m_store->setText(prefkeys::agentEmail, optionalText(agent.agent_email));
    m_store->setText(prefkeys::agentLang, optionalText(agent.agent_lang));
}

// Fills only image, name and email. The ids and the language are stored too but stay unset in this
// record; getUserId() reads the user id.
LoginResponse MySharedPref::getUserData() const
{
    LoginResponse user;
    user.agentProfileImage = stdText(m_store->text(prefkeys::agentProfileImage));
    user.agent_name = stdText(m_store->text(prefkeys::agentName));
    user.agent_email = stdText(m_store->text(prefkeys::agentEmail));
    return user;
}

QString MySharedPref::getsAgentName() const
{
    return m_store->text(prefkeys::agentName);
}

QString MySharedPref::getShopName() const
{
    return m_store->text(prefkeys::shopName);
}

void MySharedPref::saveShopNameAndId(const POSConfig& shop)
{
    logCustom(shop);
    // A shop reaches this point only with a currency; an empty list still stores the defaults.
    const Currency first = shop.currency.empty() ? Currency{} : shop.currency.front();
    // Only the first currency of the shop is kept; symbol and position come from that same entry
    // so that they match.
    m_store->setText(prefkeys::shopName, optionalText(shop.name));
    m_store->setInteger(prefkeys::shopId, shop.id.value_or(0));
    m_store->setText(prefkeys::currencySymbol, optionalText(first.symbol));
    m_store->setText(prefkeys::currencyPosition, optionalText(first.position));
}

std::int64_t MySharedPref::getShopId() const
{
    const std::int64_t id = m_store->integer(prefkeys::shopId);
    logCustom(id);
    return id;
}

// Kept apart from the shop record: saveShopNameAndId() does not change it.
void MySharedPref::setConfigId(std::int64_t id)
{
    m_store->setInteger(prefkeys::configId, id);
}

std::int64_t MySharedPref::getConfigId() const
{
    return m_store->integer(prefkeys::configId);
}

// Both numbers are written together, so a reply with only a session id resets the login number to
// 0.
void MySharedPref::saveSession(const Session& session)
{
    logCustom(session);
    m_store->setInteger(prefkeys::sessionId, session.session_id.value_or(0));
    m_store->setInteger(prefkeys::loginNumber, session.login_number.value_or(0));
}

std::int64_t MySharedPref::getSessionId() const
{
    const std::int64_t id = m_store->integer(prefkeys::sessionId);
    logCustom(id);
    return id;
}

std::int64_t MySharedPref::getLoginNumber() const
{
    const std::int64_t number = m_store->integer(prefkeys::loginNumber);
    logCustom(number);
    return number;
}

std::int64_t MySharedPref::getUserId() const
{
    return m_store->integer(prefkeys::userId);
}

void MySharedPref::saveLastOrderId(std::int64_t number)
{
    // The number is stored as given, with no check that it is higher than the last one.
    logCustom(number);
    m_store->setInteger(prefkeys::lastOrderId, number);
}

std::int64_t MySharedPref::getLastOrderId() const
{
    const std::int64_t number = m_store->integer(prefkeys::lastOrderId);
    logCustom(number);
    return number;
}

void MySharedPref::setAppOpened(bool flag)
{
    m_store->setBoolean(prefkeys::appOpened, flag);
}

bool MySharedPref::getAppOpened() const
{
    return m_store->boolean(prefkeys::appOpened);
}

// Stored as a real, so it has to be read with real(): the store does not convert between number
// types.
void MySharedPref::setTotalCash(double amount)
{
    m_store->setReal(prefkeys::totalCash, amount);
}

double MySharedPref::getTotalCash() const
{
    return m_store->real(prefkeys::totalCash);
}

void MySharedPref::setTotalBank(double amount)
{
    m_store->setReal(prefkeys::totalBank, amount);
}

double MySharedPref::getTotalBank() const
{
    return m_store->real(prefkeys::totalBank);
}

// Also drops the order settings, shop, session, last order number and totals. The key is gone from
// memory at once, while its delete waits behind vault operations already queued.
void MySharedPref::logout()
{
    m_store->clear();
    m_vault->remove();
}

void MySharedPref::logCustom(const QString& value)
{
    qCDebug(lcPrefs).noquote() << QStringLiteral("MySharedPref-> ") + value;
}

void MySharedPref::logCustom(bool value)
{
    // The text picks the const char* overload. Without that overload the pointer would convert to
    // bool before QString, and this method would call itself without end.
    logCustom(value ? "true" : "false");
}

void MySharedPref::logCustom(std::int64_t value)
{
    logCustom(QString::number(value));
}

void MySharedPref::logCustom(double value)
{
    // Uses the same number text as the preference file.
    logCustom(QString::fromStdString(numbers::doubleText(value)));
}
