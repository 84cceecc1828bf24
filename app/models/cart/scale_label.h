#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The EAN-13 labels that shop scales print under the in-store prefixes (20 to 29): a prefix, the
// product's code, a weight or a price, and the check digit. The shop lists their layouts as rules.
//
// A rule is 13 symbols, one per digit of the label, from left to right:
//   0-9       that digit;            [a-b] or [abc]  one of those digits;
//   X         any digit, ignored (an inner check digit, a flag);
//   C         a digit of the product's code;
//   W         a digit of the weight in grams;   P  a digit of the price in minor units;
//   K         the check digit (the last symbol, and only there).
// A rule has at least one C and either W or P digits, not both. Letters may be written in either
// case. Rules are separated by blanks (or "," / ";"); the first rule whose fixed digits match decides.
namespace scale {

inline constexpr const char* kDefaultRules = "2[0-4]CCCCCWWWWWK 2[5-9]CCCCCPPPPPK";

enum class Embedded { Weight, Price };

struct Rule {
    std::string text;
    // Per digit: the digits it takes, one bit each (fixed digits take one, the others all ten).
    std::array<std::uint16_t, 13> allowed{};
    // Per digit: 'C' code, 'V' weight or price, 'K' check, '-' nothing.
    std::array<char, 13> role{};
    Embedded embedded = Embedded::Weight;
};

struct Rules {
    std::vector<Rule> rules;
    // One line per rule that was left out, saying why.
    std::vector<std::string> problems;
};

// The shop's rules; an empty text, or one of which no rule is usable, gives the default rules
// (with the problems of the text still listed).
Rules parseRules(std::string_view text);

enum class Outcome { NotALabel, Label, WrongCheckDigit };

struct Reading {
    Outcome outcome = Outcome::NotALabel;
    Embedded embedded = Embedded::Weight;
    // The product's code as printed, leading zeros included.
    std::string code;
    // Grams, or minor units of the shop's currency.
    std::int64_t value = 0;
};

// Any bytes: 13 ASCII digits matching a rule are a label (or one with a wrong check digit);
// anything else is not a label, and is scanned as an ordinary barcode.
Reading read(std::string_view barcode, const std::vector<Rule>& rules);

// The EAN-13 check digit is right (13 ASCII digits).
bool checkDigitRight(std::string_view barcode);

} // namespace scale
