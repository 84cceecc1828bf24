#pragma once

#include <QString>

#include <cstddef>
#include <optional>
#include <vector>

#include "models/balanceModel/cash_open.h"
#include "models/common/json_fields.h"

// Where the currency symbol of the run goes beside an amount.
struct MoneyPlacement {
    QString symbol;
    bool before = true;

    QString place(const QString& amount) const { return before ? symbol + amount : amount + symbol; }
    // Two decimals; an absent amount is the symbol alone.
    QString money(std::optional<double> amount) const;
};

// What the cashier states about the drawer, shared by the amount field and the coin count: the coins
// with their counts, the amount, whether it came from a count, and the texts of the amount and notes
// fields. The opening dialog and the closing screen each keep one.
class CashCount {
public:
    const std::vector<AvailableCoin>& coins() const { return m_coins; }
    double amount() const { return m_amount; }
    bool countedByCoins() const { return m_countedByCoins; }
    const QString& amountText() const { return m_amountText; }
    const QString& notes() const { return m_notes; }
    void setNotes(const QString& notes) { m_notes = notes; }

    // A fresh start: these coins, nothing counted, amount 0, the flag cleared.
    void start(std::vector<AvailableCoin> coins);
    // A new visit that keeps the flag and the notes: these coins uncounted, and the amount already
    // counted (empty field and 0 when there is none), so that the field shows what would be sent.
    void revisit(std::vector<AvailableCoin> coins, std::optional<double> counted);

    // Amount 0, amount field "0", notes empty, every count 0.
    void clearData();
    // The coin-count dialog opens: an earlier count is kept only while the flag is set.
    void beginCount();
    // A count field changed; text that is not a whole number is ignored. True when the amount moved.
    bool setCount(std::size_t coin, const QString& text);
    // The count becomes the amount; the notes list it when it is above 0.
    void confirmCount(const MoneyPlacement& placement);
    void discardCount();
    // The amount field changed. True when the notes or the amount changed.
    bool typeAmount(const QString& text);

    // Coin id to count for every counted coin (the first of a repeated id wins), or false.
    json::Json coinsJson() const;
    json::Json openingStatement() const;
    json::Json closingStatement() const;

    static QString shortest(double value);

private:
    QString moneyDetails(const MoneyPlacement& placement) const;

    std::vector<AvailableCoin> m_coins;
    double m_amount = 0.0;
    bool m_countedByCoins = false;
    QString m_amountText = QStringLiteral("0");
    QString m_notes;
};
