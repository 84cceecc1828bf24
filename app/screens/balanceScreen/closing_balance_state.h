#pragma once

#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

#include "models/balanceModel/cash_close.h"
#include "screens/balanceScreen/cash_count_state.h"

// The closing screen: the session's figures as texts, the counted field with its coin count, the
// difference, and the closing statement. Set cashClose once, when the screen is made.
class ClosingBalanceState : public CashCountState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant cashClose READ cashClose WRITE setCashClose)
    Q_PROPERTY(QString ordersLabel READ ordersLabel NOTIFY figuresChanged)
    Q_PROPERTY(QString ordersAmount READ ordersAmount NOTIFY figuresChanged)
    Q_PROPERTY(QString paymentsAmount READ paymentsAmount NOTIFY figuresChanged)
    Q_PROPERTY(QString payLaterAmount READ payLaterAmount NOTIFY figuresChanged)
    Q_PROPERTY(QString openingNotes READ openingNotes NOTIFY figuresChanged)
    Q_PROPERTY(QString cashName READ cashName NOTIFY figuresChanged)
    Q_PROPERTY(QString cashExpected READ cashExpected NOTIFY figuresChanged)
    Q_PROPERTY(bool showOpening READ showOpening NOTIFY figuresChanged)
    Q_PROPERTY(QString openingAmount READ openingAmount NOTIFY figuresChanged)
    Q_PROPERTY(bool showCashPayments READ showCashPayments NOTIFY figuresChanged)
    Q_PROPERTY(QString cashPaymentsAmount READ cashPaymentsAmount NOTIFY figuresChanged)
    // One {"name", "amount"} per other payment method.
    Q_PROPERTY(QVariantList otherMethods READ otherMethods NOTIFY figuresChanged)
    Q_PROPERTY(QString differenceText READ differenceText NOTIFY changed)

public:
    explicit ClosingBalanceState(QObject* parent = nullptr);
    // Over a count of the caller's, for tests; the screen keeps one for the whole run.
    ClosingBalanceState(CashCount& count, MoneyPlacement placement, QObject* parent);

    QVariant cashClose() const { return m_cashClose; }
    void setCashClose(const QVariant& cashClose);
    void start(CashClose figures);

    QString ordersLabel() const;
    QString ordersAmount() const;
    QString paymentsAmount() const { return placement().money(m_figures.payments_amount); }
    QString payLaterAmount() const { return placement().money(m_figures.pay_later_amount); }
    QString openingNotes() const
    {
        return QString::fromStdString(m_figures.opening_notes.value_or(std::string()));
    }
    QString cashName() const;
    QString cashExpected() const;
    bool showOpening() const;
    QString openingAmount() const;
    bool showCashPayments() const;
    QString cashPaymentsAmount() const;
    QVariantList otherMethods() const;
    // What the counted field sends less what the server expects in the drawer.
    QString differenceText() const;

    // Whether the counted field can be sent (empty counts as 0); says why not on red otherwise.
    Q_INVOKABLE bool readyToClose();
    // Sends what the counted field shows; once accepted the session's report follows on the shop list.
    Q_INVOKABLE void closeSession();
    // The report of the session so far, over this screen; nothing is stored or sent.
    Q_INVOKABLE void showInterimReport();
    // Back to the shop list with every other page gone; the session stays open on the server.
    Q_INVOKABLE void keepSessionOpen();

signals:
    void figuresChanged();

protected:
    void onAccepted() override;

private:
    const PaymentInput* firstInput() const;
    std::optional<double> countedToSend() const;

    CashClose m_figures;
    double m_differenceBase = 0.0;
    double m_sent = 0.0;
    QVariant m_cashClose;
};
