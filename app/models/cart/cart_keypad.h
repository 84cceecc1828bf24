#pragma once

#include <cstdint>
#include <string>

#include "models/product/product.h"

namespace cart {

enum class KeypadMode { Quantity = 0, Price = 1, Discount = 2 };

// What the caller must do after a key: nothing, persist the edited line (updateCartProduct),
// or take the line out of the cart (removeFromCart). The keypad itself touches no store.
enum class KeyEffect { Ignored, LineChanged, LineRemoved };

// The number pad of the cart page. It edits the line it is given (none when the selected index
// designates no line) and keeps the first-key flags; the page starts a fresh entry when the line
// or the mode it edits changes. The quantity of goods sold by weight takes the point and three
// decimals; other quantities stay whole.
class Keypad {
public:
    static constexpr int pointKey = -1;

    KeypadMode mode() const { return _mode; }
    void setMode(KeypadMode mode) { _mode = mode; }
    // The next key replaces what the line holds instead of appending to it.
    void startEntry();

    // A digit 0 to 9, or pointKey.
    KeyEffect pressKey(Product* line, int key);
    KeyEffect pressDelete(Product* line);

private:
    KeyEffect quantityKey(Product& line, int digit);
    KeyEffect weightKey(Product& line, int key);
    KeyEffect weightDelete(Product& line);
    // The weight being typed, as text so that "0." and "0.30" survive between keys.
    std::string& weightText(const Product& line);
    KeyEffect priceKey(Product& line, int key);
    KeyEffect discountKey(Product& line, int key);
    KeyEffect quantityDelete(Product& line);
    KeyEffect priceDelete(Product& line);
    static KeyEffect discountDelete(Product& line);

    KeypadMode _mode = KeypadMode::Quantity;
    bool _qtyFirstKey = true;
    bool _priceFirstKey = true;
    bool _priceFirstDelete = true;
    bool _qtyFirstDelete = true;
    bool _discountFirstKey = true;
    std::string _weightText;
};

} // namespace cart
