#pragma once

#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include "screens/balanceScreen/cash_count_state.h"

// The opening-balance dialog: the opening amount typed or counted, the notes, and the opening
// statement. Set cashOpen once: the dialog starts fresh from its coins.
class OpeningBalanceState : public CashCountState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant cashOpen READ cashOpen WRITE setCashOpen)

public:
    explicit OpeningBalanceState(QObject* parent = nullptr);
    OpeningBalanceState(MoneyPlacement placement, QObject* parent);

    QVariant cashOpen() const { return m_cashOpen; }
    void setCashOpen(const QVariant& cashOpen);
    void start(const CashOpen& cashOpen);

    // "openSession": sends the statement; accepted() once the server took it.
    Q_INVOKABLE void openSession();

protected:
    void onAccepted() override;

private:
    CashCount m_state;
    QVariant m_cashOpen;
};
