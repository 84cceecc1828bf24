#pragma once

#include <QString>

#include <optional>

#include "utils/money.h"

// Where the currency symbol goes beside an amount, and the currency's decimals.
struct MoneyPlacement {
    QString symbol;
    bool before = true;
    int decimals = money::kDefaultDecimals;

    QString place(const QString& amount) const { return before ? symbol + amount : amount + symbol; }
    // The currency's decimals; an absent amount is the symbol alone.
    QString money(std::optional<double> amount) const;
};
