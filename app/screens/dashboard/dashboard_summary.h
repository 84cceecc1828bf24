#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include "models/balanceModel/cash_open.h"

// What the stand-in dashboard shows of the opened shop: its name, the cash session and whether the
// opening balance is still to be stated.
class DashboardSummary : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant cashOpen READ cashOpenVariant WRITE setCashOpen NOTIFY changed)
    Q_PROPERTY(QString shopName READ shopName NOTIFY changed)
    Q_PROPERTY(qint64 sessionId READ sessionId NOTIFY changed)
    Q_PROPERTY(bool cashOpenSuccess READ cashOpenSuccess NOTIFY changed)
    Q_PROPERTY(bool appOpened READ appOpened NOTIFY changed)
    Q_PROPERTY(bool offersOpeningBalance READ offersOpeningBalance NOTIFY changed)

public:
    explicit DashboardSummary(QObject* parent = nullptr);

    QVariant cashOpenVariant() const;
    void setCashOpen(const QVariant& value);

    QString shopName() const;
    qint64 sessionId() const;
    bool cashOpenSuccess() const { return m_cashOpen.success.value_or(false); }
    bool appOpened() const;
    bool offersOpeningBalance() const { return cashOpenSuccess() && appOpened(); }

signals:
    void changed();

private:
    CashOpen m_cashOpen;
};
