/*
 * Turns the shop's rule text into per-digit tables and reads scanned barcodes with them.
 * parseRules cuts the text into words, and each word ends up either as a Rule or as one line in
 * the problems. A Rule holds two parallel arrays: a bit mask that decides whether a barcode fits,
 * and a role that says where each digit goes. read tries the rules in the order given and lets the
 * first fitting one decide, so a narrow rule has to stand before a wider one that covers it.
 */
#include "models/cart/scale_label.h"

#include <cctype>

namespace scale {

namespace {

// The ten low bits, one for each digit from 0 to 9.
constexpr std::uint16_t kAnyDigit = 0x3ff;

bool separator(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == ',' || c == ';';
}

// Takes ASCII digits only, whatever the locale, so subtracting '0' from an accepted character
// gives 0 to 9, as the bit shifts need.
bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// "[0-4]" or "[259]" starting at `at`; moves `at` past it. Zero when malformed.
std::uint16_t digitSet(std::string_view text, std::size_t& at)
{
    const std::size_t close = text.find(']', at);
    if (close == std::string_view::npos)
        return 0;
    const std::string_view inside = text.substr(at + 1, close - at - 1);
    at = close + 1;
    std::uint16_t set = 0;
    for (std::size_t i = 0; i < inside.size(); ++i) {
        if (!isDigit(inside[i]))
            return 0;
        // A range needs a digit on both sides of the dash. "[0-4]" sets bits 0 to 4 (mask 31), and
        // "[0-49]" adds bit 9. In "[2-]" the dash is reached as a character of its own and makes
        // the set malformed.
        if (i + 2 < inside.size() && inside[i + 1] == '-' && isDigit(inside[i + 2])) {
            if (inside[i + 2] < inside[i])
                return 0;
            for (char d = inside[i]; d <= inside[i + 2]; ++d)
                set |= std::uint16_t(1u << (d - '0'));
            // Skips the dash and the upper digit; the loop's own increment skips the lower one.
            i += 2;
        } else {
            set |= std::uint16_t(1u << (inside[i] - '0'));
        }
    }
    // Empty brackets set no bit, so "[]" also comes back as zero and counts as malformed.
    return set;
}

// One rule, or why it is not one.
std::string parseRule(std::string_view text, Rule& rule)
{
    rule.text = std::string(text);
    std::size_t position = 0;
    bool weight = false, price = false, code = false;
    for (std::size_t at = 0; at < text.size();) {
        // Tested before the next symbol is read, so a fourteenth symbol is refused before it could
        // index past the two arrays.
        if (position == 13)
            return "more than 13 digits";
        const char symbol = static_cast<char>(std::toupper(static_cast<unsigned char>(text[at])));
        std::uint16_t allowed = kAnyDigit;
        char role = '-';
        if (isDigit(symbol)) {
            allowed = std::uint16_t(1u << (symbol - '0'));
            ++at;
        } else if (symbol == '[') {
            // digitSet moves `at` past the closing bracket itself, so a whole bracket group fills
            // one position, while the other branches step by one character.
            allowed = digitSet(text, at);
            if (allowed == 0)
                return "a digit set is not like [0-4] or [259]";
        } else {
            ++at;
            switch (symbol) {
            case 'X':
                break;
            case 'C':
                role = 'C';
                code = true;
                break;
            case 'W':
                role = 'V';
                weight = true;
                break;
            case 'P':
                role = 'V';
                price = true;
                break;
            case 'K':
                if (position != 12)
                    return "K (the check digit) must be the last digit";
                role = 'K';
                break;
            default:
                // `at` has already moved on, so the symbol is one back; it is quoted from the text
                // as typed, not in upper case.
                return std::string("unknown symbol '") + text[at - 1] + "'";
            }
        }
        rule.allowed[position] = allowed;
        rule.role[position] = role;
        ++position;
    }
    if (position != 13)
        return "fewer than 13 digits";
    if (rule.role[12] != 'K')
        return "the last digit must be K (the check digit)";
    if (!code)
        return "no C (product code) digit";
    // The flags are equal when both kinds of digit are present or neither is, and either way there
    // is no single meaning for the value.
    if (weight == price)
        return weight ? "both W and P digits" : "no W (weight) or P (price) digit";
    rule.embedded = weight ? Embedded::Weight : Embedded::Price;
    return {};
}

// Runs of separators yield no empty words, and a text of separators alone yields none. The results
// are views into `text`, which must outlive them. Brackets get no special treatment: a blank
// inside "[2 5]" splits the rule in two.
std::vector<std::string_view> words(std::string_view text)
{
    std::vector<std::string_view> result;
    std::size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && separator(text[at]))
            ++at;
        std::size_t end = at;
        while (end < text.size() && !separator(text[end]))
            ++end;
        if (end > at)
            result.push_back(text.substr(at, end - at));
        at = end;
    }
    return result;
}

// Expects at least 13 characters, all digits, because each one becomes a shift count; read checks
// this before calling.
bool matches(std::string_view barcode, const Rule& rule)
{
    for (std::size_t i = 0; i < 13; ++i) {
        if (!(rule.allowed[i] & (1u << (barcode[i] - '0'))))
            return false;
    }
    return true;
}

} // namespace

Rules parseRules(std::string_view text)
{
    Rules result;
    for (const std::string_view word : words(text)) {
        Rule rule;
        const std::string problem = parseRule(word, rule);
        if (problem.empty())
            result.rules.push_back(std::move(rule));
        else
            result.problems.push_back("scale label rule \"" + std::string(word) + "\": " + problem);
    }
    // Only the rules are taken from the nested call, so the problems found in the shop's text
    // stay. The default text must keep at least one valid rule, or this call would repeat without
    // end.
    if (result.rules.empty())
        result.rules = parseRules(kDefaultRules).rules;
    return result;
}

bool checkDigitRight(std::string_view barcode)
{
    if (barcode.size() != 13)
        return false;
    int sum = 0;
    for (std::size_t i = 0; i < 13; ++i) {
        if (!isDigit(barcode[i]))
            return false;
        // Counting from the left, the first digit weighs 1, the second 3, and so on in turn. For
        // 2000123003504 the first twelve add up to 11 + 3 * 5 = 26, which asks for a check digit
        // of 4.
        if (i < 12)
            sum += (barcode[i] - '0') * (i % 2 == 0 ? 1 : 3);
    }
    // The outer remainder turns 10 into 0 when the sum is a multiple of ten.
    return (10 - sum % 10) % 10 == barcode[12] - '0';
}

Reading read(std::string_view barcode, const std::vector<Rule>& rules)
{
    Reading reading;
    if (barcode.size() != 13)
        return reading;
    for (const char c : barcode) {
        if (!isDigit(c))
            return reading;
    }
    for (const Rule& rule : rules) {
        if (!matches(barcode, rule))
            continue;
        // A fitting rule with a wrong check digit ends the search: later rules are not tried, and
        // the code and value stay empty.
        if (!checkDigitRight(barcode)) {
            reading.outcome = Outcome::WrongCheckDigit;
            return reading;
        }
        reading.outcome = Outcome::Label;
        reading.embedded = rule.embedded;
        // With the default rules 2000123003504 gives the code "00123" and the value 350. The
        // digits of a role need not be adjacent; they are joined from left to right. At most
        // eleven digits can be value digits in a parsed rule, which fits the 64-bit value.
        for (std::size_t i = 0; i < 13; ++i) {
            if (rule.role[i] == 'C')
                reading.code += barcode[i];
            else if (rule.role[i] == 'V')
                reading.value = reading.value * 10 + (barcode[i] - '0');
        }
        return reading;
    }
    return reading;
}

} // namespace scale
