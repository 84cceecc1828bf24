#include "screens/balanceScreen/cash_count.h"

#include <set>
#include <string>

#include "utils/numbers.h"

QString MoneyPlacement::money(std::optional<double> amount) const
{
    if (!amount)
        return symbol;
    return place(QString::fromStdString(numbers::twoDecimals(*amount)));
}

QString CashCount::shortest(double value)
{
    return QString::fromStdString(numbers::doubleText(value));
}

void CashCount::start(std::vector<AvailableCoin> coins)
{
    m_coins = std::move(coins);
    clearData();
    m_countedByCoins = false;
}

void CashCount::revisit(std::vector<AvailableCoin> coins, std::optional<double> counted)
{
    m_coins = std::move(coins);
    for (AvailableCoin& coin : m_coins)
        coin.initialValue = 0;
    m_amount = counted.value_or(0.0);
    m_amountText = counted ? shortest(*counted) : QString();
}

void CashCount::clearData()
{
    m_amount = 0.0;
    m_amountText = QStringLiteral("0");
    m_notes.clear();
    for (AvailableCoin& coin : m_coins)
        coin.initialValue = 0;
}

void CashCount::beginCount()
{
    if (!m_countedByCoins)
        clearData();
}

bool CashCount::setCount(std::size_t coin, const QString& text)
{
    const QString trimmed = text.trimmed();
    if (coin >= m_coins.size() || trimmed.isEmpty())
        return false;
    bool whole = false;
    const qlonglong count = trimmed.toLongLong(&whole);
    if (!whole)
        return false;
    AvailableCoin& counted = m_coins[coin];
    const double value = counted.value.value_or(0.0);
    // Only the change of this coin's count moves the amount.
    m_amount = m_amount - value * double(counted.initialValue.value_or(0)) + value * double(count);
    counted.initialValue = count;
    if (count > 0)
        m_countedByCoins = true;
    return true;
}

void CashCount::confirmCount(const MoneyPlacement& placement)
{
    m_countedByCoins = true;
    m_amountText = shortest(m_amount);
    if (m_amount > 0)
        m_notes = moneyDetails(placement);
}

QString CashCount::moneyDetails(const MoneyPlacement& placement) const
{
    QString text = QStringLiteral("Money Details: \n");
    for (const AvailableCoin& coin : m_coins) {
        const std::int64_t count = coin.initialValue.value_or(0);
        if (count == 0)
            continue;
        text += QLatin1Char('-') + QString::number(count) + QStringLiteral("x ") +
                placement.place(shortest(coin.value.value_or(0.0))) + QLatin1Char('\n');
    }
    return text;
}

void CashCount::discardCount()
{
    m_countedByCoins = false;
    clearData();
}

bool CashCount::typeAmount(const QString& text)
{
    m_countedByCoins = false;
    m_amountText = text;
    if (text == shortest(m_amount))
        return false;
    m_notes.clear();
    bool readable = false;
    const double typed = text.trimmed().toDouble(&readable);
    if (readable)
        m_amount = typed;
    return true;
}

json::Json CashCount::coinsJson() const
{
    json::Json coins = json::Json::object();
    std::set<std::int64_t> seen;
    for (const AvailableCoin& coin : m_coins) {
        const std::int64_t count = coin.initialValue.value_or(0);
        if (count <= 0 || !seen.insert(coin.id.value_or(0)).second)
            continue;
        coins[std::to_string(coin.id.value_or(0))] = count;
    }
    return coins.empty() ? json::Json(false) : coins;
}

json::Json CashCount::openingStatement() const
{
    return json::Json{{"coins", coinsJson()}, {"openingcash", m_amount}, {"notes", m_notes.toStdString()}};
}

json::Json CashCount::closingStatement() const
{
    return json::Json{{"coins", coinsJson()}, {"amount", m_amount}};
}
