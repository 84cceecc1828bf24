/*
 * Decides whether the opening dialog may be shown: claim() takes the gate when a dialog is due and
 * the gate is free, and it stays taken until release().
 */
#include "screens/balanceScreen/opening_balance_gate.h"

#include <QQmlEngine>

#include "screens/common/cash_open_variant.h"
#include "storage/SharedPref/my_shared_pref.h"

OpeningBalanceGate& OpeningBalanceGate::instance()
{
    static OpeningBalanceGate* gate = new OpeningBalanceGate;
    return *gate;
}

OpeningBalanceGate* OpeningBalanceGate::create(QQmlEngine*, QJSEngine*)
{
    // Without this, the engine would own the object returned by the factory and delete the shared
    // instance.
    QQmlEngine::setObjectOwnership(&instance(), QQmlEngine::CppOwnership);
    return &instance();
}

bool OpeningBalanceGate::due(bool appOpened, const CashOpen& cashOpen)
{
    return appOpened && cashOpen.success.value_or(false);
}

bool OpeningBalanceGate::claim(const QVariant& cashOpen)
{
    if (m_held || !cashOpen.canConvert<CashOpen>() ||
        !due(MySharedPref().getAppOpened(), cashOpen.value<CashOpen>()))
        return false;
    m_held = true;
    return true;
}
