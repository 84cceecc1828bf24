#pragma once

#include <QString>

#include <cmath>
#include <cstdint>

// The report's one rounding point: amounts become whole cents (two decimals, an exact half away from
// zero) before anything is added, so every total is the sum of the figures it is made of.
namespace reportmoney {

inline std::int64_t minor(double amount)
{
    return std::isfinite(amount) ? std::llround(amount * 100.0) : 0;
}

// "-12.05" for -1205.
inline QString text(std::int64_t minor)
{
    const std::int64_t whole = (minor < 0 ? -minor : minor) / 100;
    const std::int64_t cents = (minor < 0 ? -minor : minor) % 100;
    return QStringLiteral("%1%2.%3")
        .arg(minor < 0 ? QStringLiteral("-") : QString())
        .arg(whole)
        .arg(cents, 2, 10, QLatin1Char('0'));
}

} // namespace reportmoney
