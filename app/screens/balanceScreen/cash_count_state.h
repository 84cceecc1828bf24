#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <string>

#include <qcoro/qcorotask.h>

#include "models/common/base_model.h"
#include "screens/balanceScreen/cash_count.h"

// The fields and the coin-count dialog that the opening dialog and the closing screen share, and the
// sending of their statement: the reply's message is shown, an accepted statement emits accepted(),
// anything else keeps the page for another try.
class CashCountState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the opening and closing states derive from it")
    Q_PROPERTY(QString amountText READ amountText NOTIFY changed)
    Q_PROPERTY(QString notes READ notes NOTIFY changed)
    Q_PROPERTY(QStringList coinNames READ coinNames NOTIFY changed)
    Q_PROPERTY(bool hasCoins READ hasCoins NOTIFY changed)
    Q_PROPERTY(QString totalText READ totalText NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

public:
    CashCountState(CashCount& count, MoneyPlacement placement, QObject* parent);

    const CashCount& count() const { return m_count; }
    QString amountText() const { return m_count.amountText(); }
    QString notes() const { return m_count.notes(); }
    QStringList coinNames() const;
    bool hasCoins() const { return !m_count.coins().empty(); }
    // The line under the coin grid: "total", a blank and the amount.
    QString totalText() const;
    bool busy() const { return m_busy; }

    Q_INVOKABLE void typeAmount(const QString& text);
    Q_INVOKABLE void setNotes(const QString& text);
    Q_INVOKABLE void beginCount();
    Q_INVOKABLE void setCount(int coin, const QString& text);
    Q_INVOKABLE void confirmCount();
    Q_INVOKABLE void discardCount();

signals:
    void changed();
    void busyChanged();
    void accepted();

protected:
    const MoneyPlacement& placement() const { return m_placement; }
    CashCount& mutableCount() { return m_count; }
    void redraw() { emit changed(); }

    // Sends `body` with `request` unless a statement is on its way already.
    using Request = QCoro::Task<BaseModel> (*)(std::int64_t configId, std::string body);
    void send(Request request, std::string body);
    // Called once the server accepted the statement, before accepted().
    virtual void onAccepted() {}

private:
    QCoro::Task<void> sendAndReport(Request request, std::string body);
    void setBusy(bool busy);

    CashCount& m_count;
    MoneyPlacement m_placement;
    bool m_busy = false;
};
