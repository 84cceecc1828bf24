/*
 * Converts between doubles, decimal text and whole minor units, rounding on decimal digits.
 * round() and parse() each reduce their input to a digit string and the position of its decimal
 * point, which roundDigits() cuts and rounds; round() then clamps a result out of range, while
 * parse() refuses it. Decimals outside 0 to 4 become the default before they are used.
 */
#include "utils/money.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace money {

namespace {

// Beyond this a double no longer holds every minor unit.
constexpr Minor kLimit = (Minor(1) << 53) - 1;

// Indexed by decimals, so it needs an entry for each value bounded() lets through.
constexpr Minor kPowers[] = {1, 10, 100, 1000, 10000};

int runDecimalsValue = kDefaultDecimals;

int bounded(int decimals)
{
    return decimals >= 0 && decimals <= 4 ? decimals : kDefaultDecimals;
}

Minor saturated(Minor magnitude, bool negative)
{
    if (magnitude > kLimit)
        magnitude = kLimit;
    return negative ? -magnitude : magnitude;
}

// The magnitude of `digits` (ASCII digits) scaled so that `point` of them stand before the decimal
// point, in minor units: the first `point + decimals` digits, plus one when the next is 5 or more.
Minor roundDigits(std::string_view digits, int point, int decimals)
{
    const int kept = point + decimals;
    // Below zero even the first digit lies past the rounding digit: 0.0004 at two decimals has
    // point -3, so kept is -1. At zero the first digit still decides, so 0.005 gives 1.
    if (kept < 0)
        return 0;
    Minor value = 0;
    for (int i = 0; i < kept; ++i) {
        const int digit = i < int(digits.size()) ? digits[std::size_t(i)] - '0' : 0;
        // Checked before multiplying, so value stays within about ten times kLimit and cannot
        // overflow; kLimit + 1 tells the callers that the amount is out of range.
        if (value > kLimit)
            return kLimit + 1;
        value = value * 10 + digit;
    }
    if (kept < int(digits.size()) && digits[std::size_t(kept)] >= '5')
        ++value;
    return value;
}

} // namespace

int decimalsOf(std::optional<std::int64_t> decimalPlaces)
{
    return decimalPlaces && *decimalPlaces >= 0 && *decimalPlaces <= 4 ? int(*decimalPlaces) : kDefaultDecimals;
}

int runDecimals()
{
    return runDecimalsValue;
}

void setRunDecimals(int decimals)
{
    runDecimalsValue = bounded(decimals);
}

Minor round(double value, int decimals)
{
    decimals = bounded(decimals);
    if (std::isnan(value) || value == 0)
        return 0;
    if (std::isinf(value))
        return saturated(kLimit, value < 0);
    // 15 significant digits: d.dddddddddddddde±x.
    char buffer[40];
    // 25.725 prints as 2.57250000000000e+01: exponent 1 gives point 2, so at two decimals four
    // digits are kept, 2572, and the 5 after them makes 2573.
    std::snprintf(buffer, sizeof buffer, "%.14e", std::fabs(value));
    std::string digits;
    const char* at = buffer;
    for (; *at && *at != 'e'; ++at) {
        if (*at != '.')
            digits += *at;
    }
    const int exponent = std::atoi(at + 1);
    if (exponent > 18)
        return saturated(kLimit + 1, value < 0);
    return saturated(roundDigits(digits, exponent + 1, decimals), value < 0);
}

double toDouble(Minor amount, int decimals)
{
    // Both operands are exact, so the quotient is the double nearest to the decimal amount.
    return double(amount) / double(kPowers[bounded(decimals)]);
}

std::string text(Minor amount, int decimals)
{
    decimals = bounded(decimals);
    const bool negative = amount < 0;
    // Negating in unsigned arithmetic also works for the lowest Minor, whose magnitude does not
    // fit the signed type.
    const unsigned long long magnitude = negative ? 0ULL - static_cast<unsigned long long>(amount)
                                                  : static_cast<unsigned long long>(amount);
    std::string digits = std::to_string(magnitude);
    // Padding leaves a digit before the point: 5 at two decimals becomes 005, then 0.05.
    if (digits.size() <= std::size_t(decimals))
        digits.insert(0, std::size_t(decimals) + 1 - digits.size(), '0');
    if (decimals > 0)
        digits.insert(digits.size() - std::size_t(decimals), 1, '.');
    return negative ? "-" + digits : digits;
}

std::optional<Minor> parse(std::string_view text, int decimals)
{
    decimals = bounded(decimals);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    std::string digits;
    int point = -1;
    for (const char c : text) {
        if (c == '.' && point < 0)
            point = int(digits.size());
        else if (c >= '0' && c <= '9')
            digits += c;
        else
            return std::nullopt;
    }
    if (digits.empty())
        return std::nullopt;
    if (point < 0)
        point = int(digits.size());
    // Leading zeros would only lengthen the whole part.
    while (point > 0 && digits.size() > 1 && digits.front() == '0') {
        digits.erase(0, 1);
        // The point moves with the dropped digit: "007.5" goes from 0075 with point 3 to 75 with
        // point 1.
        --point;
    }
    if (point > 18)
        return std::nullopt;
    const Minor magnitude = roundDigits(digits, point, decimals);
    if (magnitude > kLimit)
        return std::nullopt;
    return negative ? -magnitude : magnitude;
}

} // namespace money
