/*
 * Maps a pressed key to a command with a small value, and maps commands back to the key names
 * shown to the user. actionFor drops keys held with Ctrl, Alt or Meta, tries the shared keys, then
 * asks the function of the current screen; an empty Action means the key is left alone. keyName is
 * the reverse, written by hand, and helpRows takes most of its key names from it, so a key that
 * moves has to move in both directions. Nothing here keeps state.
 */
#include "screens/common/key_table.h"

#include "screens/common/translate.h"

namespace keytable {

namespace {

// Qt sets this modifier for keys of the number pad; it is what tells the pad's 5 from the 5 of the
// main row, since both have the same key code.
bool numberPad(Qt::KeyboardModifiers modifiers)
{
    return modifiers.testFlag(Qt::KeypadModifier);
}

bool enterKey(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// The keys every screen shares: help, and Escape that goes back (an open dialog takes its Escape first).
Action common(int key)
{
    if (key == Qt::Key_F1)
        return {Command::Help};
    if (key == Qt::Key_Escape)
        return {Command::Back};
    return {};
}

// The cart keypad on the number pad, and Backspace; never while a text field takes them.
Action keypad(int key, Qt::KeyboardModifiers modifiers)
{
    // Tested before the number pad check, so these two work from either part of the keyboard.
    if (key == Qt::Key_Backspace || key == Qt::Key_Delete)
        return {Command::KeypadDelete};
    if (!numberPad(modifiers))
        return {};
    // Qt numbers its digit keys in sequence, so Key_7 minus Key_0 gives 7.
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return {Command::KeypadKey, key - Qt::Key_0};
    switch (key) {
    // The decimal key of the pad types a point or a comma depending on the layout; both become -1.
    case Qt::Key_Period:
    case Qt::Key_Comma:
        return {Command::KeypadKey, -1};
    case Qt::Key_Asterisk:
        return {Command::KeypadMode, 0};
    case Qt::Key_Minus:
        return {Command::KeypadMode, 2};
    case Qt::Key_Slash:
        return {Command::KeypadMode, 1};
    default:
        return {};
    }
}

Action selling(int key, Qt::KeyboardModifiers modifiers, bool typing)
{
    switch (key) {
    case Qt::Key_F2:
        return {Command::Search};
    case Qt::Key_F3:
        return {Command::Customer};
    case Qt::Key_F4:
        return {Command::Payment};
    case Qt::Key_F5:
        return {Command::Hold};
    default:
        // With a text field focused the function keys above still act, while digits, Backspace and
        // Delete stay with the field.
        return typing ? Action{} : keypad(key, modifiers);
    }
}

Action payment(int key)
{
    // With kMethodKeys at 8 the range runs from F2 up to but not including F10: F2 gives 0, F5
    // gives 3, F9 gives 7. A larger kMethodKeys would take F10 away from the exact total below.
    if (key >= Qt::Key_F2 && key < Qt::Key_F2 + kMethodKeys)
        return {Command::Method, key - Qt::Key_F2};
    if (key == Qt::Key_F10)
        return {Command::ExactTotal};
    if (enterKey(key))
        return {Command::Enter};
    return {};
}

Action customers(int key)
{
    if (key == Qt::Key_F2)
        return {Command::Search};
    if (key == Qt::Key_Up)
        return {Command::Move, -1};
    if (key == Qt::Key_Down)
        return {Command::Move, 1};
    if (enterKey(key))
        return {Command::Enter};
    return {};
}

// Down leaves the search field for the results; there the arrows are the grid's own and Enter adds.
// Enter in the field stays the field's: a typed or scanned barcode.
Action search(int key, bool typing)
{
    if (typing && key == Qt::Key_Down)
        return {Command::Move, 1};
    if (!typing && enterKey(key))
        return {Command::Enter};
    return {};
}

QString word(const char* key)
{
    return translate(QString::fromLatin1(key));
}

QString numberPadKey(const QString& cap)
{
    return word("keyCapNum") + QLatin1Char(' ') + cap;
}

QString functionKey(int n)
{
    return QStringLiteral("F%1").arg(n);
}

} // namespace

Action actionFor(Screen screen, int key, Qt::KeyboardModifiers modifiers, bool typing)
{
    // Shortcuts are plain keys: with Ctrl or Alt held the key belongs to someone else.
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return {};
    // The shared keys come before the screen's own and ignore `typing`, so F1 and Escape act even
    // from a text field.
    if (const Action shared = common(key); shared.command != Command::None)
        return shared;
    switch (screen) {
    case Screen::Selling:
        return selling(key, modifiers, typing);
    case Screen::Payment:
        return payment(key);
    case Screen::Customers:
        return customers(key);
    case Screen::Search:
        return search(key, typing);
    }
    return {};
}

// Has to agree with actionFor, as nothing checks one against the other. A command without a key on
// this screen gives an empty string, which callers such as ShortcutKeys::methodTooltip rely on to
// leave the key out.
QString keyName(Screen screen, Command command, int value)
{
    switch (command) {
    case Command::Help:
        return functionKey(1);
    case Command::Back:
        return word("keyCapEsc");
    case Command::Search:
        return screen == Screen::Selling || screen == Screen::Customers ? functionKey(2) : QString();
    case Command::Customer:
        return screen == Screen::Selling ? functionKey(3) : QString();
    case Command::Payment:
        return screen == Screen::Selling ? functionKey(4) : QString();
    case Command::Hold:
        return screen == Screen::Selling ? functionKey(5) : QString();
    case Command::KeypadKey:
        if (screen != Screen::Selling)
            return {};
        return numberPadKey(value < 0 ? QStringLiteral(".") : QString::number(value));
    case Command::KeypadDelete:
        return screen == Screen::Selling ? word("keyCapBackspace") : QString();
    case Command::KeypadMode:
        if (screen != Screen::Selling)
            return {};
        // Mode 0 shows *, mode 2 shows - and any other value shows /, matching the three cases in
        // keypad().
        return numberPadKey(value == 0 ? QStringLiteral("*") : (value == 2 ? QStringLiteral("-") : QStringLiteral("/")));
    case Command::Method:
        // Method 0 is F2 and method 7 is F9; index 8 has no key and gives an empty name.
        return screen == Screen::Payment && value >= 0 && value < kMethodKeys ? functionKey(2 + value) : QString();
    case Command::ExactTotal:
        return screen == Screen::Payment ? functionKey(10) : QString();
    case Command::Enter:
        return screen == Screen::Selling ? QString() : word("keyCapEnter");
    case Command::Move:
        if (screen == Screen::Customers)
            return QStringLiteral("\u2191 \u2193");
        // On the search screen only Down is a command, so Up is not shown.
        return screen == Screen::Search ? QStringLiteral("\u2193") : QString();
    case Command::None:
        break;
    }
    return {};
}

// Help comes first and Back last, with the screen's own rows between them. ShortcutKeys::tooltip
// finds a row by its textKey, so whoever asks for a tooltip must pass exactly the key used here.
std::vector<HelpRow> helpRows(Screen screen)
{
    const auto name = [screen](Command command, int value = 0) { return keyName(screen, command, value); };
    std::vector<HelpRow> rows{{name(Command::Help), QStringLiteral("keyHelp")}};
    switch (screen) {
    case Screen::Selling:
        rows.insert(rows.end(),
                    {{name(Command::Search), QStringLiteral("keySearch")},
                     {name(Command::Customer), QStringLiteral("keyCustomer")},
                     {name(Command::Payment), QStringLiteral("keyPayment")},
                     {name(Command::Hold), QStringLiteral("keyHold")},
                     {numberPadKey(QStringLiteral("0\u20139  .")), QStringLiteral("keyDigits")},
                     {name(Command::KeypadDelete), QStringLiteral("keyDelete")},
                     {name(Command::KeypadMode, 0), QStringLiteral("keyQty")},
                     {name(Command::KeypadMode, 2), QStringLiteral("keyDisc")},
                     {name(Command::KeypadMode, 1), QStringLiteral("keyPrice")}});
        break;
    case Screen::Payment:
        // The first row joins the names of method 0 and method 7 and reads F2 – F9; it follows
        // kMethodKeys by itself.
        rows.insert(rows.end(),
                    {{name(Command::Method, 0) + QStringLiteral(" \u2013 ") + name(Command::Method, kMethodKeys - 1),
                      QStringLiteral("keyMethod")},
                     {name(Command::ExactTotal), QStringLiteral("keyExact")},
                     {name(Command::Enter), QStringLiteral("keyPay")}});
        break;
    case Screen::Customers:
        rows.insert(rows.end(),
                    {{name(Command::Search), QStringLiteral("keySearchCustomers")},
                     {name(Command::Move), QStringLiteral("keyMove")},
                     {name(Command::Enter), QStringLiteral("keyDone")}});
        break;
    case Screen::Search:
        rows.insert(rows.end(),
                    {{name(Command::Move), QStringLiteral("keyResults")},
                     {word("keyCapEnter"), QStringLiteral("keyAddResult")}});
        break;
    }
    rows.push_back({name(Command::Back), QStringLiteral("keyBack")});
    return rows;
}

} // namespace keytable
