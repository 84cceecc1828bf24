#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <cstdint>

// The rules of the dashboard's frame: which tab shows, the title, and which title-bar actions the
// selected tab offers. The page binds the window's tablet test and the cart and held-cart counts in.
class DashBoardState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(bool showClose READ showClose NOTIFY changed)
    Q_PROPERTY(bool showLogout READ showLogout NOTIFY changed)
    Q_PROPERTY(BadgeArea badgeArea READ badgeArea NOTIFY changed)
    Q_PROPERTY(bool tablet READ tablet WRITE setTablet NOTIFY changed)
    Q_PROPERTY(int cartCount READ cartCount WRITE setCartCount NOTIFY changed)
    Q_PROPERTY(int heldCount READ heldCount WRITE setHeldCount NOTIFY changed)
    Q_PROPERTY(qint64 configId READ configId CONSTANT)

public:
    // The right end of the title bar.
    enum class BadgeArea {
        Nothing,
        CartBadge,  // the cart icon with its line count; opens the cart page
        HoldCart,   // the crossed-out cart that holds the cart
        DeleteHeld, // deletes the selected held cart
    };
    Q_ENUM(BadgeArea)

    static constexpr int kTabCount = 4;
    static constexpr int kHomeTab = 0;
    static constexpr int kHoldCartTab = 2;
    static constexpr int kMoreTab = 3;

    // The configuration id comes from the preferences of this run.
    explicit DashBoardState(QObject* parent = nullptr);
    DashBoardState(std::int64_t configId, QObject* parent);

    int selectedIndex() const { return m_selectedIndex; }
    QString title() const;
    bool showClose() const { return m_selectedIndex == kHomeTab; }
    bool showLogout() const { return m_selectedIndex == kMoreTab; }
    BadgeArea badgeArea() const { return badgeAreaFor(m_selectedIndex, m_tablet, m_cartCount, m_heldCount); }
    bool tablet() const { return m_tablet; }
    void setTablet(bool tablet);
    int cartCount() const { return m_cartCount; }
    void setCartCount(int count);
    int heldCount() const { return m_heldCount; }
    void setHeldCount(int count);
    std::int64_t configId() const { return m_configId; }

    // The bottom bar's tap; an index outside the four tabs is ignored.
    Q_INVOKABLE void _onItemTapped(int index);
    // Escape on the dashboard: back to the Home tab.
    Q_INVOKABLE void showHome() { _onItemTapped(kHomeTab); }

    // Forgets every preference and gives the page that follows, the splash. The cart, the held carts
    // and the cash session stay as they are.
    Q_INVOKABLE static QUrl logout();

    static BadgeArea badgeAreaFor(int tab, bool tablet, int cartCount, int heldCount);

signals:
    void changed();

private:
    template <class T> void set(T& field, T value);

    int m_selectedIndex = kHomeTab;
    bool m_tablet = false;
    int m_cartCount = 0;
    int m_heldCount = 0;
    std::int64_t m_configId = 0;
};
