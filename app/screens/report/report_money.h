#pragma once

#include <QString>

#include <cstdint>

#include "utils/money.h"

// The report's one rounding point: amounts become the till's minor units by the money rule before
// anything is added, so every total is the sum of the figures it is made of.
namespace reportmoney {

inline std::int64_t minor(double amount)
{
    return money::round(amount, money::runDecimals());
}

// "-12.05" for -1205 with two decimals.
inline QString text(std::int64_t minor)
{
    return QString::fromStdString(money::text(minor, money::runDecimals()));
}

} // namespace reportmoney
