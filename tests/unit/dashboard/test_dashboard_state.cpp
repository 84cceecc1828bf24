/*
 * Drives the dashboard's state and the connection rule as plain objects and compares what they
 * report. Table-driven slots work in pairs: the one ending in _data fills the rows, and Qt Test
 * runs the slot of the same name once per row, where QFETCH reads the columns by name. The state
 * changes through setters and tab taps, and a spy attached after the setup calls counts its change
 * signal. The connection rule is fed a sequence of reachabilities, because its answer depends on
 * what it was told before.
 */
#include <QSignalSpy>
#include <QTest>

#include "screens/dashboard/connectivity_rule.h"
#include "screens/dashboard/dashboard_state.h"

using BadgeArea = DashBoardState::BadgeArea;
using Reachability = QNetworkInformation::Reachability;
using Message = ConnectivityRule::Message;

// The tables carry these enums as column values, which needs them known to Qt's meta-type system.
Q_DECLARE_METATYPE(BadgeArea)
Q_DECLARE_METATYPE(Reachability)
Q_DECLARE_METATYPE(Message)

// The dashboard's frame by tab and layout, and the connection messages.
class TestDashBoardState : public QObject {
    Q_OBJECT

private slots:
    void titleAndActionsByTab_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("close");
        QTest::addColumn<bool>("logout");
        QTest::addColumn<BadgeArea>("badge");

        // A phone-sized window with one line in the cart and one held cart.
        QTest::newRow("Home") << 0 << "Velt Kestrun POS" << true << false << BadgeArea::CartBadge;
        QTest::newRow("Order") << 1 << "Velt Kestrun POS" << false << false << BadgeArea::Nothing;
        QTest::newRow("Hold cart") << 2 << "Velt Kestrun POS" << false << false << BadgeArea::DeleteHeld;
        QTest::newRow("More") << 3 << "" << false << true << BadgeArea::Nothing;
    }

    void titleAndActionsByTab()
    {
        QFETCH(int, tab);
        DashBoardState state(0, nullptr);
        state.setCartCount(1);
        state.setHeldCount(1);
        // The spy comes after the two counts are set, so a signal they raise is not counted
        // against the tap.
        QSignalSpy told(&state, &DashBoardState::changed);
        state._onItemTapped(tab);
        // A new state is already on tab 0, so tapping Home changes nothing and must stay silent;
        // another tab gives exactly one signal.
        QCOMPARE(told.count(), tab == 0 ? 0 : 1);
        QCOMPARE(state.selectedIndex(), tab);
        QTEST(state.title(), "title");
        QTEST(state.showClose(), "close");
        QTEST(state.showLogout(), "logout");
        QTEST(state.badgeArea(), "badge");
    }

    void startsOnHomeAndIgnoresUnknownTabs()
    {
        DashBoardState state(42, nullptr);
        QCOMPARE(state.selectedIndex(), 0);
        QCOMPARE(state.configId(), std::int64_t(42));
        // Tab 2 is chosen first so that an ignored tap can be told from a fall back to Home: 4 and
        // -1 lie outside tabs 0 to 3 and must leave 2 selected.
        state._onItemTapped(2);
        state._onItemTapped(4);
        state._onItemTapped(-1);
        QCOMPARE(state.selectedIndex(), 2);
    }

    void badgeArea_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<bool>("tablet");
        QTest::addColumn<int>("cartLines");
        QTest::addColumn<int>("held");
        QTest::addColumn<BadgeArea>("badge");

        QTest::newRow("home, phone, empty cart") << 0 << false << 0 << 0 << BadgeArea::CartBadge;
        // On the home tab a phone keeps the cart badge even at 0 lines, while a tablet shows
        // something only once there is a line to hold.
        QTest::newRow("home, tablet, empty cart") << 0 << true << 0 << 0 << BadgeArea::Nothing;
        QTest::newRow("home, tablet, cart") << 0 << true << 2 << 0 << BadgeArea::HoldCart;
        QTest::newRow("hold tab, none held") << 2 << false << 3 << 0 << BadgeArea::Nothing;
        // The hold tab looks at the held carts alone: 3 cart lines with none held give nothing, 2
        // held with an empty cart give the delete action.
        QTest::newRow("hold tab, tablet, held") << 2 << true << 0 << 2 << BadgeArea::DeleteHeld;
        QTest::newRow("order tab, tablet, cart") << 1 << true << 2 << 2 << BadgeArea::Nothing;
        QTest::newRow("more tab, phone, cart") << 3 << false << 2 << 2 << BadgeArea::Nothing;
    }

    void badgeArea()
    {
        QFETCH(int, tab);
        QFETCH(bool, tablet);
        QFETCH(int, cartLines);
        QFETCH(int, held);
        QTEST(DashBoardState::badgeAreaFor(tab, tablet, cartLines, held), "badge");
    }

    void badgeFollowsItsInputs()
    {
        DashBoardState state(0, nullptr);
        state.setTablet(true);
        QCOMPARE(state.badgeArea(), BadgeArea::Nothing);
        QSignalSpy told(&state, &DashBoardState::changed);
        state.setCartCount(1);
        QCOMPARE(state.badgeArea(), BadgeArea::HoldCart);
        // The same count again is no change, so the total stays at one signal for the two calls.
        state.setCartCount(1);
        QCOMPARE(told.count(), 1);
    }

    // Each step: the reachability reported and the message it gives.
    void connectivityMessages_data()
    {
        QTest::addColumn<Reachability>("start");
        QTest::addColumn<QList<Reachability>>("changes");
        QTest::addColumn<QList<Message>>("messages");

        QTest::newRow("lost and back")
            << Reachability::Online << QList{Reachability::Disconnected, Reachability::Online}
            << QList{Message::Offline, Message::Online};
        QTest::newRow("a local network counts as a connection")
            << Reachability::Disconnected << QList{Reachability::Local, Reachability::Site}
            << QList{Message::Online, Message::None};
        QTest::newRow("moves between connected states say nothing")
            << Reachability::Online << QList{Reachability::Site, Reachability::Online}
            << QList{Message::None, Message::None};
        // Had Unknown replaced the remembered Disconnected, the second Disconnected would look
        // like a fresh loss and give Offline instead of None.
        QTest::newRow("unknown says nothing and is not remembered")
            << Reachability::Disconnected
            << QList{Reachability::Unknown, Reachability::Disconnected, Reachability::Online}
            << QList{Message::None, Message::None, Message::Online};
        QTest::newRow("first state known after an unknown start")
            << Reachability::Unknown << QList{Reachability::Online, Reachability::Disconnected}
            << QList{Message::Online, Message::Offline};
        QTest::newRow("repeated loss shown once")
            << Reachability::Online << QList{Reachability::Disconnected, Reachability::Disconnected}
            << QList{Message::Offline, Message::None};
    }

    void connectivityMessages()
    {
        QFETCH(Reachability, start);
        QFETCH(QList<Reachability>, changes);
        QFETCH(QList<Message>, messages);
        // One rule object takes the whole sequence, since each answer is relative to the last
        // known state.
        ConnectivityRule rule(start);
        QList<Message> given;
        for (const Reachability change : changes)
            given << rule.next(change);
        // Comparing whole lists checks the number and order of the messages as well as their
        // values.
        QCOMPARE(given, messages);
    }
};

// The guiless main creates only a core application, so no display is needed. The moc include below
// is required because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestDashBoardState)
#include "test_dashboard_state.moc"
