#pragma once

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include "models/balanceModel/cash_open.h"

class QJSEngine;
class QQmlEngine;

// Whether the dashboard offers the opening-balance dialog. The dashboard asks after every build;
// the gate lets one dialog through at a time, however often that is.
class OpeningBalanceGate : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static OpeningBalanceGate& instance();
    static OpeningBalanceGate* create(QQmlEngine*, QJSEngine*);

    // The session waits for its opening statement.
    static bool due(bool appOpened, const CashOpen& cashOpen);

    // True when the dialog is due and none is shown; the caller then shows one and releases the gate
    // when that dialog goes away.
    Q_INVOKABLE bool claim(const QVariant& cashOpen);
    Q_INVOKABLE void release() { m_held = false; }

private:
    OpeningBalanceGate() = default;

    bool m_held = false;
};
