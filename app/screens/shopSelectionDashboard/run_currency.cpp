/*
 * Holds the currency symbol and position in one process-wide object shared by C++ and QML, and
 * signals only real changes.
 */
#include "screens/shopSelectionDashboard/run_currency.h"

#include <QQmlEngine>

RunCurrency& RunCurrency::instance()
{
    static RunCurrency* currency = new RunCurrency;
    return *currency;
}

RunCurrency* RunCurrency::create(QQmlEngine*, QJSEngine*)
{
    RunCurrency* currency = &instance();
    // Otherwise the QML engine could take ownership and delete the object C++ still uses.
    QQmlEngine::setObjectOwnership(currency, QQmlEngine::CppOwnership);
    return currency;
}

void RunCurrency::set(const QString& symbol, const QString& position)
{
    if (symbol == m_symbol && position == m_position)
        return;
    m_symbol = symbol;
    m_position = position;
    emit changed();
}
