#pragma once

#include <QString>
#include <QtCore/qnamespace.h>

#include <vector>

// The till's keyboard: which key does what on which screen. A keyboard scanner types main-row digits
// and Enter, so the selling screens leave those alone: their commands sit on the function keys, Escape,
// Backspace and the number pad.
namespace keytable {

enum class Screen { Selling, Payment, Customers, Search };

enum class Command {
    None,
    Help,
    Search,
    Customer,
    Payment,
    Hold,
    Back,
    KeypadKey,    // value: a digit, or -1 for the point
    KeypadDelete,
    KeypadMode,   // value: 0 quantity, 1 price, 2 discount (the cart keypad's modes)
    Method,       // value: the payment method's place in the table
    ExactTotal,
    Enter,
    Move,         // value: -1 up, +1 down
};

struct Action {
    Command command = Command::None;
    int value = 0;
    bool operator==(const Action&) const = default;
};

// Payment methods with a key of their own: F2 to F9.
constexpr int kMethodKeys = 8;

// What `key` does on `screen`; `typing` is true while a text field has the focus, which then keeps
// the keys it types.
Action actionFor(Screen screen, int key, Qt::KeyboardModifiers modifiers, bool typing);

// One line of the help overlay: the keys as printed on the keyboard and the language key of what they do.
struct HelpRow {
    QString keys;
    QString textKey;
};
std::vector<HelpRow> helpRows(Screen screen);

// The keys of `command` on `screen` as the help shows them ("F4", "Num *"); empty when it has none.
QString keyName(Screen screen, Command command, int value = 0);

} // namespace keytable
