/*
 * Holds one process-wide currency object, shared by C++ and QML, whose decimals live in the money
 * module.
 */
#include "state/run_currency.h"

#include <QQmlEngine>

#include "utils/money.h"

RunCurrency& RunCurrency::instance()
{
    static RunCurrency* currency = new RunCurrency;
    return *currency;
}

RunCurrency* RunCurrency::create(QQmlEngine*, QJSEngine*)
{
    RunCurrency* currency = &instance();
    // Without this the QML engine could delete an object that C++ still uses.
    QQmlEngine::setObjectOwnership(currency, QQmlEngine::CppOwnership);
    return currency;
}

int RunCurrency::decimals() const
{
    return money::runDecimals();
}

void RunCurrency::set(const QString& symbol, const QString& position,
                      std::optional<std::int64_t> decimalPlaces)
{
    const int decimals = money::decimalsOf(decimalPlaces);
    // Compares the decimals after defaulting, so an absent value equals a stored 2 and sends no
    // signal.
    if (symbol == m_symbol && position == m_position && decimals == money::runDecimals())
        return;
    money::setRunDecimals(decimals);
    m_symbol = symbol;
    m_position = position;
    emit changed();
}
