#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class CategoryProvider;
class UserProvider;

// The profile tab's state: who is selling and the price list in use, from the application-wide
// providers, and the two choices the cashier can make there.
class ProfileState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The page stays empty until the stored login reply has been read.
    Q_PROPERTY(bool ready READ ready NOTIFY changed)
    Q_PROPERTY(QString initials READ initials NOTIFY changed)
    Q_PROPERTY(QString name READ name NOTIFY changed)
    // The cashier drop-down is hidden until the cashiers have been read.
    Q_PROPERTY(bool cashiersShown READ cashiersShown NOTIFY changed)
    Q_PROPERTY(QStringList cashierNames READ cashierNames NOTIFY changed)
    Q_PROPERTY(QString selectedCashierName READ selectedCashierName NOTIFY changed)
    Q_PROPERTY(int cashierIndex READ cashierIndex NOTIFY changed)
    Q_PROPERTY(QStringList priceListNames READ priceListNames NOTIFY changed)
    Q_PROPERTY(QString selectedPriceListName READ selectedPriceListName NOTIFY changed)
    Q_PROPERTY(int priceListIndex READ priceListIndex NOTIFY changed)
    Q_PROPERTY(bool priceListEnabled READ priceListEnabled NOTIFY changed)

public:
    explicit ProfileState(QObject* parent = nullptr);
    // Over providers of the caller's, for tests.
    ProfileState(UserProvider& users, CategoryProvider& categories, QObject* parent = nullptr);

    bool ready() const;
    QString initials() const;
    QString name() const;
    bool cashiersShown() const;
    QStringList cashierNames() const;
    QString selectedCashierName() const;
    int cashierIndex() const;
    QStringList priceListNames() const;
    QString selectedPriceListName() const;
    int priceListIndex() const;
    bool priceListEnabled() const;

    // A cashier with a PIN is asked for it (pinRequested) before taking over; one without switches.
    Q_INVOKABLE void chooseCashier(int index);
    // The PIN typed for the cashier asked about: the right one switches, a wrong one keeps the
    // current cashier and says so. True when the cashier switched.
    Q_INVOKABLE bool enterPin(const QString& pin);
    // The PIN dialog was closed without a PIN: the current cashier stays.
    Q_INVOKABLE void cancelPin();
    Q_INVOKABLE void choosePriceList(int index);

signals:
    void changed();
    // Ask for the PIN of `cashierName`.
    void pinRequested(const QString& cashierName);

private:
    UserProvider& m_users;
    CategoryProvider& m_categories;
    // The cashier whose PIN is asked for, if any.
    int m_pinFor = -1;
};
