/*
 * Turns key presses on the cart's number pad into edits of one product line. pressKey and
 * pressDelete pick a handler by mode, and in quantity mode also by whether the line is sold by
 * weight. The handler changes the line in place and returns the effect the caller has to carry
 * out. The first-key flags decide between replacing and appending, so startEntry must run whenever
 * another line or mode is edited.
 */
#include "models/cart/cart_keypad.h"

#include "models/cart/amount_limits.h"
#include "models/cart/cart_money.h"
#include "models/cart/weighed.h"
#include "utils/money.h"
#include "utils/numbers.h"

#include <cmath>

namespace cart {

namespace {

// Digits are appended only below this, so the largest quantity that can be typed is 299 999.
constexpr double quantityTypingLimit = 30000;
constexpr double maximumDiscount = 100;

bool isDigit(int key)
{
    return key >= 0 && key <= 9;
}

std::string keyText(int key)
{
    return key == Keypad::pointKey ? "." : std::to_string(key);
}

bool hasPoint(const std::string& text)
{
    return text.find('.') != std::string::npos;
}

double weightOf(const std::string& text)
{
    return money::toDouble(money::parse(text, kWeightDecimals).value_or(0), kWeightDecimals);
}

// The shortest text of a weight: 0.35 rather than 0.350, so that typing goes on after it.
std::string shortWeightText(double quantity)
{
    std::string text = money::text(money::round(quantity, kWeightDecimals), kWeightDecimals);
    // The loop ends at the point at the latest, so the zeros of a whole number survive: "10.000"
    // becomes "10." and then "10".
    while (text.back() == '0')
        text.pop_back();
    if (text.back() == '.')
        text.pop_back();
    return text;
}

} // namespace

void Keypad::startEntry()
{
    _qtyFirstKey = true;
    _priceFirstKey = true;
    _priceFirstDelete = true;
    _qtyFirstDelete = true;
    _discountFirstKey = true;
    // Without its text, the next weight key starts from the weight the line holds.
    _weightText.clear();
}

KeyEffect Keypad::pressKey(Product* line, int key)
{
    if (line == nullptr || !(isDigit(key) || key == pointKey)) {
        return KeyEffect::Ignored;
    }
    switch (_mode) {
    case KeypadMode::Quantity:
        if (soldByWeight(*line))
            return weightKey(*line, key);
        // Goods counted in units have no decimals, so the point does nothing here.
        return isDigit(key) ? quantityKey(*line, key) : KeyEffect::Ignored;
    case KeypadMode::Price:
        return priceKey(*line, key);
    case KeypadMode::Discount:
        return discountKey(*line, key);
    }
    return KeyEffect::Ignored;
}

KeyEffect Keypad::pressDelete(Product* line)
{
    if (line == nullptr) {
        return KeyEffect::Ignored;
    }
    switch (_mode) {
    case KeypadMode::Quantity:
        return soldByWeight(*line) ? weightDelete(*line) : quantityDelete(*line);
    case KeypadMode::Price:
        return priceDelete(*line);
    case KeypadMode::Discount:
        return discountDelete(*line);
    }
    return KeyEffect::Ignored;
}

KeyEffect Keypad::quantityKey(Product& line, int digit)
{
    double& quantity = line.unit_count;
    // The negative bound only keeps a negative quantity from the server from overflowing.
    if (quantity >= quantityTypingLimit || quantity <= -quantityTypingLimit) {
        return KeyEffect::Ignored;
    }
    if (_qtyFirstKey) {
        quantity = digit;
        _qtyFirstKey = false;
    } else {
        // The digit goes after the decimal text, also for a negative quantity ("-5" then 1 is "-51").
        quantity = quantity * 10 + (quantity < 0 ? -digit : digit);
    }
    return KeyEffect::LineChanged;
}

KeyEffect Keypad::priceKey(Product& line, int key)
{
    std::string price = line.unit_price.value_or("0");
    if (_priceFirstKey) {
        price = isDigit(key) ? keyText(key) : "0";
        _priceFirstKey = false;
    } else if (price == "0") {
        // A lone zero is replaced rather than extended, so 5 gives "5" and not "05", while the
        // point gives "0.".
        price = isDigit(key) ? keyText(key) : "0.";
    } else if (hasPoint(price)) {
        if (!isDigit(key)) {
            return KeyEffect::Ignored;
        }
        // Each further digit is rounded into the second decimal: 12.50 then 7 gives 12.51.
        price = numbers::twoDecimals(numbers::num(price + keyText(key)));
    } else {
        price += keyText(key);
    }
    // Digits stop where the price, or the price with taxes derived from it, would pass the bound.
    const double typed = numbers::num(price);
    // Checked before the line is touched, so a refused key leaves both prices as they were. At a
    // rate of 0.25 a typed 900000000000 is refused: with taxes it would be 1125000000000, above
    // the bound of 1e12.
    if (typed > kMaxUnitPrice || taxRate(line) * typed + typed > kMaxUnitPrice) {
        return KeyEffect::Ignored;
    }
    setUnitPrice(line, std::move(price));
    return KeyEffect::LineChanged;
}

KeyEffect Keypad::discountKey(Product& line, int key)
{
    // An absent or empty discount has nothing to append to, so it starts afresh like a first key.
    if (_discountFirstKey || !line.discount.has_value() || line.discount->empty()) {
        line.discount = isDigit(key) ? keyText(key) : "0";
        _discountFirstKey = false;
        return KeyEffect::LineChanged;
    }
    std::string& discount = *line.discount;
    // The text is tried with the new digit first: after "10" a 0 gives 100 and is taken, a 5 would
    // give 105 and is ignored.
    if (isDigit(key) && numbers::num(discount + keyText(key)) > maximumDiscount) {
        return KeyEffect::Ignored;
    }
    if (discount == "0") {
        discount = isDigit(key) ? keyText(key) : "0.";
    } else if (!isDigit(key) && hasPoint(discount)) {
        return KeyEffect::Ignored;
    } else {
        discount += keyText(key);
    }
    return KeyEffect::LineChanged;
}

KeyEffect Keypad::quantityDelete(Product& line)
{
    double& quantity = line.unit_count;
    // The first delete of an entry empties the whole quantity, later ones drop the last digit (125
    // becomes 12), and a delete at zero or below removes the line.
    if (_qtyFirstDelete) {
        quantity = 0;
        _qtyFirstDelete = false;
    } else if (quantity == 1) {
        quantity = 0;
    } else if (quantity <= 0) {
        // The next line starts fresh; qty first delete stays used for the page.
        _qtyFirstKey = true;
        _priceFirstKey = true;
        _priceFirstDelete = true;
        _discountFirstKey = true;
        return KeyEffect::LineRemoved;
    } else {
        quantity = std::trunc(quantity / 10);
    }
    return KeyEffect::LineChanged;
}

std::string& Keypad::weightText(const Product& line)
{
    // The line may have changed since the last key (a scan added to it): then go on from its weight.
    if (_weightText.empty() || weightOf(_weightText) != roundedWeight(line.unit_count))
        _weightText = shortWeightText(line.unit_count);
    // Callers edit the returned member in place and then set unit_count from it. That keeps text
    // and weight equal, so the next key finds its own text again instead of rebuilding it.
    return _weightText;
}

KeyEffect Keypad::weightKey(Product& line, int key)
{
    std::string& text = weightText(line);
    if (_qtyFirstKey) {
        text = isDigit(key) ? keyText(key) : "0.";
        _qtyFirstKey = false;
    } else if (!isDigit(key)) {
        if (hasPoint(text))
            return KeyEffect::Ignored;
        text += '.';
    } else if (hasPoint(text)) {
        // The difference counts the point and the decimals after it: "1.25" gives 3 and takes one
        // more digit, "1.250" gives 4 and takes none.
        if (text.size() - text.find('.') > std::size_t(kWeightDecimals))
            return KeyEffect::Ignored;
        text += keyText(key);
    } else if (weightOf(text) >= quantityTypingLimit || weightOf(text) < 0) {
        return KeyEffect::Ignored;
    } else {
        text = text == "0" ? keyText(key) : text + keyText(key);
    }
    line.unit_count = weightOf(text);
    return KeyEffect::LineChanged;
}

KeyEffect Keypad::weightDelete(Product& line)
{
    std::string& text = weightText(line);
    if (_qtyFirstDelete) {
        text = "0";
        _qtyFirstDelete = false;
    } else if (line.unit_count <= 0 && !hasPoint(text)) {
        _qtyFirstKey = true;
        _priceFirstKey = true;
        _priceFirstDelete = true;
        _discountFirstKey = true;
        _weightText.clear();
        return KeyEffect::LineRemoved;
    } else {
        text.pop_back();
        // Deleting the only digit leaves an empty text, which is put back to "0" so that a later
        // digit replaces it.
        if (text.empty() || text == "-")
            text = "0";
    }
    line.unit_count = weightOf(text);
    return KeyEffect::LineChanged;
}

KeyEffect Keypad::priceDelete(Product& line)
{
    // The first delete clears both prices directly, without deriving one from the other.
    if (_priceFirstDelete) {
        line.unit_price = "0";
        line.price_tax_inclusive = "0";
        _priceFirstDelete = false;
        return KeyEffect::LineChanged;
    }
    // A price already at zero stays there: unlike the quantity, deleting it further never removes
    // the line.
    if (!line.unit_price.has_value() || *line.unit_price == "0") {
        return KeyEffect::Ignored;
    }
    std::string price = *line.unit_price;
    if (!price.empty()) {
        price.pop_back();
    }
    // Going through setUnitPrice keeps the price with taxes in step with the shortened text, for
    // instance "12.5" to "12.".
    setUnitPrice(line, price.empty() ? "0" : std::move(price));
    return KeyEffect::LineChanged;
}

KeyEffect Keypad::discountDelete(Product& line)
{
    if (!line.discount.has_value() || line.discount->empty()) {
        // An empty text already reads as no discount, so there is nothing to persist.
        line.discount.reset();
        return KeyEffect::Ignored;
    }
    line.discount->pop_back();
    // The last character gone means no discount, stored as an absent value rather than an empty
    // text.
    if (line.discount->empty()) {
        line.discount.reset();
    }
    return KeyEffect::LineChanged;
}

} // namespace cart
