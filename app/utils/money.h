#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Money of the till: an amount that is shown, stored, printed or sent is a whole number of minor units
// of the shop's currency (cents for two decimals). Prices and rates are computed in doubles; the result
// becomes money once, by round(), and from then on is only added and subtracted as integers.
namespace money {

using Minor = std::int64_t;

inline constexpr int kDefaultDecimals = 2;

// The decimals of a currency record's "decimal_places": 2 when absent or outside 0..4.
int decimalsOf(std::optional<std::int64_t> decimalPlaces);

// The decimals of the run's currency, set when a shop is opened; 2 until then.
int runDecimals();
void setRunDecimals(int decimals);

// A computed value in minor units, an exact half away from zero. The half is judged on the value's
// first 15 significant digits, so 34.3 x 0.75 (25.725 give or take the last bit of a double) gives
// 25.73 whichever way the double fell. NaN counts as 0; magnitudes beyond 2^53 minor units saturate.
Minor round(double value, int decimals);

// The double nearest to the amount; its shortest text has at most `decimals` decimals (7798 -> 77.98).
double toDouble(Minor amount, int decimals);

// Exactly `decimals` decimals: "77.98", "-0.50", "1234" for a currency without decimals.
std::string text(Minor amount, int decimals);

// Typed or stored decimal text ("50", "50.", ".5", "-2.015") in minor units, digits beyond the
// currency's rounded half away from zero. Anything else ("", "-", "nan", "1e3", "12a") is none, as
// is an amount beyond 2^53 minor units.
std::optional<Minor> parse(std::string_view text, int decimals);

} // namespace money
