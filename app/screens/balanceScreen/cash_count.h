#pragma once

#include <QString>

#include <cstddef>
#include <optional>
#include <vector>

#include "models/balanceModel/cash_open.h"
#include "models/common/json_fields.h"
#include "utils/money.h"
#include "utils/money_placement.h"

// What the cashier states about the drawer, shared by the amount field and the coin count: the coins
// with their counts, the amount, whether it came from a count, and the texts of the amount and notes
// fields. The opening dialog and the closing screen each keep one. The amount is money of the run's
// currency, so three coins of 0.1 make 0.3.
class CashCount {
public:
    // What became of a typed amount or count: taken, incomplete or unchanged text, or refused (not a
    // finite amount or count of zero or more), which changes nothing and is to be told to the cashier.
    enum class Input { Taken, Ignored, Refused };

    const std::vector<AvailableCoin>& coins() const { return m_coins; }
    double amount() const { return money::toDouble(m_amount, m_decimals); }
    bool countedByCoins() const { return m_countedByCoins; }
    const QString& amountText() const { return m_amountText; }
    const QString& notes() const { return m_notes; }
    void setNotes(const QString& notes) { m_notes = notes; }

    // A fresh start: these coins, nothing counted, amount 0, the flag cleared.
    void start(std::vector<AvailableCoin> coins, int decimals = money::runDecimals());
    // A new visit that keeps the flag and the notes: these coins uncounted, and the amount already
    // counted (empty field and 0 when there is none), so that the field shows what would be sent.
    void revisit(std::vector<AvailableCoin> coins, std::optional<double> counted,
                 int decimals = money::runDecimals());

    // Amount 0, amount field "0", notes empty, every count 0.
    void clearData();
    // The coin-count dialog opens: an earlier count is kept only while the flag is set.
    void beginCount();
    // A count field changed: a whole number of zero or more is taken, empty text ignored.
    Input setCount(std::size_t coin, const QString& text);
    // The count becomes the amount; the notes list it when it is above 0.
    void confirmCount(const MoneyPlacement& placement);
    void discardCount();
    // The amount field changed: an amount of zero or more is taken; its own text, an empty field or a
    // lone point change only the field's text (and the notes, for the latter two).
    Input typeAmount(const QString& text);

    // Coin id to count for every counted coin (the first of a repeated id wins), or false.
    json::Json coinsJson() const;
    json::Json openingStatement() const;
    json::Json closingStatement() const;

    static QString shortest(double value);

private:
    QString moneyDetails(const MoneyPlacement& placement) const;

    std::vector<AvailableCoin> m_coins;
    money::Minor m_amount = 0;
    int m_decimals = money::kDefaultDecimals;
    bool m_countedByCoins = false;
    QString m_amountText = QStringLiteral("0");
    QString m_notes;
};
