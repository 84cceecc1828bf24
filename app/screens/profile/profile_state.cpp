/*
 * Feeds the profile tab from two shared providers and passes the choices made there back to them.
 * The getters read the providers afresh, so the only state kept here is the index of the cashier
 * whose PIN is awaited. Switching to a cashier with a PIN takes two steps: chooseCashier notes the
 * index and emits pinRequested, then enterPin or cancelPin ends the request.
 */
#include "screens/profile/profile_state.h"

#include "customWidgets/message_bar.h"
#include "screens/common/translate.h"
#include "screens/profile/profile_rules.h"
#include "state/category_provider.h"
#include "state/user_provider.h"

ProfileState::ProfileState(QObject* parent)
    : ProfileState(UserProvider::instance(), CategoryProvider::instance(), parent)
{
}

ProfileState::ProfileState(UserProvider& users, CategoryProvider& categories, QObject* parent)
    : QObject(parent)
    , m_users(users)
    , m_categories(categories)
{
    // One signal stands for all the properties, so a change in either provider makes QML read
    // every one of them again.
    connect(&m_users, &UserProvider::changed, this, &ProfileState::changed);
    connect(&m_categories, &CategoryProvider::changed, this, &ProfileState::changed);
}

bool ProfileState::ready() const
{
    return m_users.loginReplyRead();
}

QString ProfileState::initials() const
{
    const auto& cashier = m_users.selected();
    return profile::initials(cashier ? cashier->name : std::nullopt);
}

QString ProfileState::name() const
{
    const auto& cashier = m_users.selected();
    return profile::shownName(cashier ? cashier->name : std::nullopt, m_users.agent().agent_name);
}

bool ProfileState::cashiersShown() const
{
    return m_users.loaded();
}

QStringList ProfileState::cashierNames() const
{
    return m_users.userNames();
}

QString ProfileState::selectedCashierName() const
{
    return m_users.selectedName();
}

int ProfileState::cashierIndex() const
{
    return m_users.hasSelected() ? profile::indexOfName(cashierNames(), selectedCashierName()) : -1;
}

QStringList ProfileState::priceListNames() const
{
    return m_categories.priceListNames();
}

QString ProfileState::selectedPriceListName() const
{
    const auto list = m_categories.getSelectedPriceListItem();
    return list && list->name ? QString::fromStdString(*list->name) : QString();
}

int ProfileState::priceListIndex() const
{
    return m_categories.getSelectedPriceListItem() ? m_categories.selectedPriceList() : -1;
}

bool ProfileState::priceListEnabled() const
{
    return profile::priceListChoosable(m_categories.priceListCount());
}

void ProfileState::chooseCashier(int index)
{
    // Any new choice, even one out of range, drops a PIN request that is still open.
    m_pinFor = -1;
    if (index < 0 || index >= m_users.count())
        return;
    const User& cashier = m_users.users()[static_cast<std::size_t>(index)];
    if (!profile::cashierPin(cashier.pos_security_pin)) {
        m_users.chooseUser(index);
        return;
    }
    // Set before the signal, since a directly connected handler may call enterPin at once.
    m_pinFor = index;
    emit pinRequested(cashier.name ? QString::fromStdString(*cashier.name) : QString());
}

bool ProfileState::enterPin(const QString& pin)
{
    const int index = m_pinFor;
    // Cleared first, so each request allows one try: after a wrong PIN the cashier has to be
    // chosen again.
    m_pinFor = -1;
    // The list of cashiers may have changed while the dialog was open.
    if (index < 0 || index >= m_users.count())
        return false;
    const auto expected = profile::cashierPin(m_users.users()[static_cast<std::size_t>(index)].pos_security_pin);
    if (!expected || pin != *expected) {
        MessageBar::instance().showError(translate(QStringLiteral("wrongPin")));
        // The drop-down shows the cashier who stays.
        emit changed();
        return false;
    }
    m_users.chooseUser(index);
    return true;
}

void ProfileState::cancelPin()
{
    m_pinFor = -1;
    emit changed();
}

void ProfileState::choosePriceList(int index)
{
    if (index >= 0 && index < m_categories.priceListCount())
        m_categories.setSelectedPriceItem(index);
}
