/*
 * Holds the cash-open result the page hands over, and reads the shop name, session id and opened
 * flag from the preferences at each call.
 */
#include "screens/dashboard/dashboard_summary.h"

#include "screens/common/cash_open_variant.h"
#include "storage/SharedPref/my_shared_pref.h"
#include "storage/SharedPref/preference_keys.h"
#include "storage/SharedPref/preference_store.h"

DashboardSummary::DashboardSummary(QObject* parent)
    : QObject(parent)
{
}

QVariant DashboardSummary::cashOpenVariant() const
{
    return QVariant::fromValue(m_cashOpen);
}

void DashboardSummary::setCashOpen(const QVariant& value)
{
    // A value that cannot convert replaces the earlier result with a default CashOpen instead of
    // keeping it.
    m_cashOpen = value.canConvert<CashOpen>() ? value.value<CashOpen>() : CashOpen();
    emit changed();
}

QString DashboardSummary::shopName() const
{
    return PreferenceStore::shared()->text(prefkeys::shopName);
}

qint64 DashboardSummary::sessionId() const
{
    return MySharedPref().getSessionId();
}

bool DashboardSummary::appOpened() const
{
    return MySharedPref().getAppOpened();
}
