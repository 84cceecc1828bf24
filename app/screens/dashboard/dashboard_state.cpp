/*
 * Keeps the dashboard's selected tab, layout and counts, and works out the title and the title-bar
 * action from them on each read. The setters and the tab tap all go through set(), whose one
 * changed signal makes QML read the bound properties again.
 */
#include "screens/dashboard/dashboard_state.h"

#include "screens/common/pages.h"
#include "storage/SharedPref/my_shared_pref.h"

DashBoardState::DashBoardState(QObject* parent)
    : DashBoardState(MySharedPref().getConfigId(), parent)
{
}

DashBoardState::DashBoardState(std::int64_t configId, QObject* parent)
    : QObject(parent)
    , m_configId(configId)
{
}

QString DashBoardState::title() const
{
    return m_selectedIndex == kMoreTab ? QString() : QStringLiteral("Velt Kestrun POS");
}

template <class T> void DashBoardState::set(T& field, T value)
{
    // An equal value returns before the signal, so a binding that writes the same count again
    // wakes nothing.
    if (field == value)
        return;
    field = value;
    emit changed();
}

void DashBoardState::setTablet(bool tablet)
{
    set(m_tablet, tablet);
}

void DashBoardState::setCartCount(int count)
{
    set(m_cartCount, count);
}

void DashBoardState::setHeldCount(int count)
{
    set(m_heldCount, count);
}

void DashBoardState::_onItemTapped(int index)
{
    if (index < 0 || index >= kTabCount)
        return;
    set(m_selectedIndex, index);
}

QUrl DashBoardState::logout()
{
    MySharedPref().logout();
    return Pages::address(Pages::Splash);
}

DashBoardState::BadgeArea DashBoardState::badgeAreaFor(int tab, bool tablet, int cartCount, int heldCount)
{
    // With 3 cart lines Home gives HoldCart on a tablet, with 0 Nothing; off the tablet it gives
    // CartBadge even at 0.
    switch (tab) {
    case kHomeTab:
        // In the tablet layout the cart stands beside the grid, so only holding it is offered here.
        if (!tablet)
            return BadgeArea::CartBadge;
        return cartCount > 0 ? BadgeArea::HoldCart : BadgeArea::Nothing;
    case kHoldCartTab:
        return heldCount > 0 ? BadgeArea::DeleteHeld : BadgeArea::Nothing;
    default:
        return BadgeArea::Nothing;
    }
}
