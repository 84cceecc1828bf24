/*
 * Keeps the drawer's amount in step with two ways of stating it, a count per coin and a typed
 * amount. The amount is held in whole minor units, so sums of coins stay exact. setCount moves it
 * by the change of one coin, confirmCount copies it to the text field and the notes, and
 * typeAmount replaces it. The coins come from start or revisit, which must run before a count can
 * be taken.
 */
#include "screens/balanceScreen/cash_count.h"

#include <cstdlib>
#include <set>
#include <string>

#include "utils/numbers.h"

namespace {

// A count beyond this is a typing slip, not a drawer.
constexpr qlonglong kMaxCount = 1'000'000'000;

} // namespace

QString CashCount::shortest(double value)
{
    return QString::fromStdString(numbers::doubleText(value));
}

void CashCount::start(std::vector<AvailableCoin> coins, int decimals)
{
    m_decimals = decimals;
    m_coins = std::move(coins);
    // Comes after the coins are set, because it also puts the new coins' counts to 0.
    clearData();
    m_countedByCoins = false;
}

void CashCount::revisit(std::vector<AvailableCoin> coins, std::optional<double> counted, int decimals)
{
    m_decimals = decimals;
    m_coins = std::move(coins);
    for (AvailableCoin& coin : m_coins)
        coin.initialValue = 0;
    // The amount is rounded to minor units, while the field shows the figure as it was given: with
    // two decimals, 12.5 gives 1250 units.
    m_amount = counted ? money::round(*counted, m_decimals) : 0;
    m_amountText = counted ? shortest(*counted) : QString();
}

void CashCount::clearData()
{
    m_amount = 0;
    m_amountText = QStringLiteral("0");
    m_notes.clear();
    for (AvailableCoin& coin : m_coins)
        coin.initialValue = 0;
}

void CashCount::beginCount()
{
    // Counts not backed by the flag are dropped, for example after an amount was typed over them.
    if (!m_countedByCoins)
        clearData();
}

CashCount::Input CashCount::setCount(std::size_t coin, const QString& text)
{
    const QString trimmed = text.trimmed();
    // An emptied field leaves the coin's count and the amount as they were.
    if (coin >= m_coins.size() || trimmed.isEmpty())
        return Input::Ignored;
    bool whole = false;
    // Text such as "1.5", or a number too big for the type, leaves the flag false.
    const qlonglong count = trimmed.toLongLong(&whole);
    if (!whole || count < 0 || count > kMaxCount)
        return Input::Refused;
    AvailableCoin& counted = m_coins[coin];
    // A coin without a value counts as 0: its count is kept but adds nothing.
    const money::Minor value = money::round(counted.value.value_or(0.0), m_decimals);
    // Only the change of this coin's count moves the amount; a drawer beyond what a double holds in
    // minor units is a slip.
    const qlonglong change = count - counted.initialValue.value_or(0);
    // Up to 2^53, which is 9007199254740992, a double holds every whole number exactly.
    const money::Minor limit = money::Minor(1) << 53;
    // The division comes first so that the product cannot overflow, and the test for 0 keeps it
    // from dividing by zero. For a coin of 100000000 units, a change above 90071992 is refused.
    if (value != 0 &&
        (std::llabs(change) > limit / std::llabs(value) || std::llabs(m_amount + value * change) > limit))
        return Input::Refused;
    // With two decimals a coin of 0.1 is 10 units; raising its count from 2 to 5 adds 30, so an
    // amount of 20 becomes 50.
    m_amount += value * change;
    counted.initialValue = count;
    // Setting a count back to 0 does not clear the flag.
    if (count > 0)
        m_countedByCoins = true;
    return Input::Taken;
}

void CashCount::confirmCount(const MoneyPlacement& placement)
{
    m_countedByCoins = true;
    m_amountText = shortest(amount());
    // At an amount of 0 the notes stay as they are; otherwise the list replaces them.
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
        // Three coins of 0.5 give "-3x " followed by 0.5 with the currency placed around it.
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

CashCount::Input CashCount::typeAmount(const QString& text)
{
    const QString trimmed = text.trimmed();
    // An empty field or a lone point is let through, so that the cashier can go on typing.
    const bool incomplete = trimmed.isEmpty() || trimmed == QLatin1String(".");
    const std::optional<money::Minor> typed = money::parse(trimmed.toStdString(), m_decimals);
    if (!incomplete && (!typed || *typed < 0))
        return Input::Refused;
    // A typed amount overrides the count, so the next beginCount starts from zero.
    m_countedByCoins = false;
    m_amountText = text;
    // Typing the amount already held keeps the notes.
    if (text == shortest(amount()))
        return Input::Ignored;
    m_notes.clear();
    if (typed)
        m_amount = *typed;
    return Input::Taken;
}

json::Json CashCount::coinsJson() const
{
    json::Json coins = json::Json::object();
    std::set<std::int64_t> seen;
    for (const AvailableCoin& coin : m_coins) {
        const std::int64_t count = coin.initialValue.value_or(0);
        // A coin without a count is skipped before its id is noted, so a later coin with the same
        // id can still be listed: id 4 with count 0, then id 4 with count 3, gives {"4": 3}. A
        // missing id is treated as 0.
        if (count <= 0 || !seen.insert(coin.id.value_or(0)).second)
            continue;
        coins[std::to_string(coin.id.value_or(0))] = count;
    }
    return coins.empty() ? json::Json(false) : coins;
}

json::Json CashCount::openingStatement() const
{
    return json::Json{{"coins", coinsJson()}, {"openingcash", amount()}, {"notes", m_notes.toStdString()}};
}

json::Json CashCount::closingStatement() const
{
    return json::Json{{"coins", coinsJson()}, {"amount", amount()}};
}
