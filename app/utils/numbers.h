#pragma once

#include <optional>
#include <string>
#include <string_view>

// The number conventions of the till: prices, rates and discounts travel as decimal text and are
// parsed only to compute; amounts are shown with two decimals; doubles written back use the double text.
namespace numbers {

// The double value of decimal text; absent text counts as 0. "12.", "0.", "NaN" and "Infinity" are
// valid. Text that is not a number also counts as 0, so a damaged price cannot poison a total.
double num(std::string_view text);
double num(const std::optional<std::string>& text);
inline double num(const std::string& text) { return num(std::string_view(text)); }
inline double num(const char* text) { return num(std::string_view(text)); }

// Exactly two decimals, rounded on the double's exact binary value, an exact half away from zero:
// 0.125 gives "0.13", 2.675 (just below the half in binary) gives "2.67".
std::string twoDecimals(double value);

// The shortest text that reads back as the same double; integral values end in ".0" (8 gives "8.0"),
// very large or small magnitudes use an exponent ("1e+21", "1e-7"), and "NaN", "Infinity", "-Infinity".
std::string doubleText(double value);

} // namespace numbers
