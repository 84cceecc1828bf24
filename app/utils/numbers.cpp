#include "numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <system_error>

namespace numbers {

namespace {

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

} // namespace

double num(std::string_view text)
{
    text = trimmed(text);
    if (text.empty())
        return 0.0;
    bool negative = false;
    std::string_view body = text;
    if (body.front() == '-' || body.front() == '+') {
        negative = body.front() == '-';
        body.remove_prefix(1);
    }
    if (body == "NaN")
        return std::numeric_limits<double>::quiet_NaN();
    if (body == "Infinity")
        return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    if (body.empty() || body.front() == '+' || body.front() == '-')
        return 0.0;
    double value = 0.0;
    auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), value);
    // from_chars stops before a trailing point ("12."), which is still a valid number.
    if (ec != std::errc() && ec != std::errc::result_out_of_range)
        return 0.0;
    if (end != body.data() + body.size() && !(end + 1 == body.data() + body.size() && *end == '.'))
        return 0.0;
    if (ec == std::errc::result_out_of_range) {
        // Overflow becomes an infinity, underflow zero, as a double parser would give.
        value = std::strtod(std::string(body).c_str(), nullptr);
    }
    return negative ? -value : value;
}

double num(const std::optional<std::string>& text)
{
    return text ? num(std::string_view(*text)) : 0.0;
}

std::string twoDecimals(double value)
{
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value < 0 ? "-Infinity" : "Infinity";
    // Print the exact binary value with enough digits to decide the third decimal exactly, then round
    // half away from zero by hand: printf itself would round half to even on exact halves.
    char buffer[512];
    int length = std::snprintf(buffer, sizeof buffer, "%.60f", std::fabs(value));
    std::string digits(buffer, static_cast<size_t>(length));
    const size_t point = digits.find('.');
    std::string kept = digits.substr(0, point) + digits.substr(point + 1, 2);
    const std::string rest = digits.substr(point + 3);
    // The digits are exact, so a third decimal of 5 or more means at least half: round away from zero.
    if (rest[0] >= '5') {
        int i = static_cast<int>(kept.size()) - 1;
        while (i >= 0 && kept[static_cast<size_t>(i)] == '9') {
            kept[static_cast<size_t>(i)] = '0';
            --i;
        }
        if (i < 0)
            kept.insert(kept.begin(), '1');
        else
            ++kept[static_cast<size_t>(i)];
    }
    std::string result = kept.substr(0, kept.size() - 2) + "." + kept.substr(kept.size() - 2);
    const bool isZero = result.find_first_not_of("0.") == std::string::npos;
    if (value < 0 && !isZero)
        result.insert(result.begin(), '-');
    return result;
}

std::string doubleText(double value)
{
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value < 0 ? "-Infinity" : "Infinity";
    if (value == 0.0)
        return std::signbit(value) ? "-0.0" : "0.0";

    // Shortest round-trip digits in scientific form: d[.ddd]e±x.
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific);
    (void)ec;
    const std::string sci(buffer, end);
    const size_t e = sci.find('e');
    std::string digits = sci.substr(0, e);
    digits.erase(std::remove(digits.begin(), digits.end(), '.'), digits.end());
    const int exponent = std::atoi(sci.c_str() + e + 1);
    const int k = static_cast<int>(digits.size());
    const int n = exponent + 1; // position of the decimal point relative to the digits

    std::string out;
    if (k <= n && n <= 21) {
        out = digits + std::string(static_cast<size_t>(n - k), '0') + ".0";
    } else if (0 < n && n <= 21) {
        out = digits.substr(0, static_cast<size_t>(n)) + "." + digits.substr(static_cast<size_t>(n));
    } else if (-6 < n && n <= 0) {
        out = "0." + std::string(static_cast<size_t>(-n), '0') + digits;
    } else {
        const int shown = n - 1;
        out = digits.substr(0, 1);
        if (k > 1)
            out += "." + digits.substr(1);
        out += "e";
        out += shown < 0 ? "-" : "+";
        out += std::to_string(std::abs(shown));
    }
    if (value < 0)
        out.insert(out.begin(), '-');
    return out;
}

} // namespace numbers
