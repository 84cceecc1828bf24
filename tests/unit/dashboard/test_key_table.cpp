/*
 * Checks the lookup that turns a screen, a key, its modifiers and whether a text field has the
 * focus into a command with a number. The lookup is called as a plain function, so the rows are
 * independent and need no setup. One test walks a table of expected answers, a second sweeps the
 * characters a scanner can send, and a third checks the help lines and the reverse lookup from
 * command to key name. A changed key binding usually has to be reflected in the table and in the
 * key names checked at the end.
 */
#include <QTest>

#include <set>

#include "screens/common/key_table.h"

using keytable::Action;
using keytable::Command;
using keytable::Screen;

// Screen and Command are table columns, so they must be known to the meta-type system; keys and
// modifiers travel as plain ints.
Q_DECLARE_METATYPE(keytable::Screen)
Q_DECLARE_METATYPE(keytable::Command)

// The till's keys without a window: what each key does on each screen, and that no selling key is one
// a keyboard scanner types.
class TestKeyTable : public QObject {
    Q_OBJECT

private slots:
    void actions_data()
    {
        QTest::addColumn<Screen>("screen");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("typing");
        QTest::addColumn<Command>("command");
        // What the number means depends on the command: a digit, a keypad mode, a payment method
        // index or a direction. Rows without such a meaning expect 0.
        QTest::addColumn<int>("value");
        const int none = Qt::NoModifier;
        const int pad = Qt::KeypadModifier;
        // newRow returns a reference to the row that the << operators fill, so the lambda must
        // return a reference too.
        const auto row = [](const char* name) -> QTestData& { return QTest::newRow(name); };

        row("help") << Screen::Selling << int(Qt::Key_F1) << none << false << Command::Help << 0;
        row("search") << Screen::Selling << int(Qt::Key_F2) << none << false << Command::Search << 0;
        row("customer") << Screen::Selling << int(Qt::Key_F3) << none << false << Command::Customer << 0;
        row("payment") << Screen::Selling << int(Qt::Key_F4) << none << false << Command::Payment << 0;
        row("hold") << Screen::Selling << int(Qt::Key_F5) << none << false << Command::Hold << 0;
        // Function keys type no text, so F4 opens the payment even while a field has the focus.
        row("payment while typing") << Screen::Selling << int(Qt::Key_F4) << none << true << Command::Payment << 0;
        row("escape") << Screen::Selling << int(Qt::Key_Escape) << none << false << Command::Back << 0;
        // The value is the digit itself, so Key_7 gives 7.
        row("pad digit") << Screen::Selling << int(Qt::Key_7) << pad << false << Command::KeypadKey << 7;
        row("pad zero") << Screen::Selling << int(Qt::Key_0) << pad << false << Command::KeypadKey << 0;
        // The decimal sign is -1 because 0 is taken by the zero key. Point and comma give the same
        // value, so the pad works with either layout.
        row("pad point") << Screen::Selling << int(Qt::Key_Period) << pad << false << Command::KeypadKey << -1;
        row("pad comma") << Screen::Selling << int(Qt::Key_Comma) << pad << false << Command::KeypadKey << -1;
        // The keypad modes are numbered 0 for quantity, 1 for price and 2 for discount.
        row("pad star: quantity") << Screen::Selling << int(Qt::Key_Asterisk) << pad << false << Command::KeypadMode << 0;
        row("pad minus: discount") << Screen::Selling << int(Qt::Key_Minus) << pad << false << Command::KeypadMode << 2;
        row("pad slash: price") << Screen::Selling << int(Qt::Key_Slash) << pad << false << Command::KeypadMode << 1;
        row("backspace") << Screen::Selling << int(Qt::Key_Backspace) << none << false << Command::KeypadDelete << 0;
        row("delete") << Screen::Selling << int(Qt::Key_Delete) << none << false << Command::KeypadDelete << 0;
        // With a field focused, Backspace and pad digits are left to the field, which would
        // otherwise lose its own editing keys.
        row("backspace in a field") << Screen::Selling << int(Qt::Key_Backspace) << none << true << Command::None << 0;
        row("pad digit in a field") << Screen::Selling << int(Qt::Key_7) << pad << true << Command::None << 0;
        // Only the keypad modifier sets this apart from the pad digit above. Without it the digit
        // may come from a scanner, so it is no command.
        row("main-row digit") << Screen::Selling << int(Qt::Key_7) << none << false << Command::None << 0;
        row("shifted star") << Screen::Selling << int(Qt::Key_Asterisk) << int(Qt::ShiftModifier) << false
                            << Command::None << 0;
        row("return") << Screen::Selling << int(Qt::Key_Return) << none << false << Command::None << 0;
        row("pad enter") << Screen::Selling << int(Qt::Key_Enter) << pad << false << Command::None << 0;
        row("ctrl F2") << Screen::Selling << int(Qt::Key_F2) << int(Qt::ControlModifier) << false << Command::None << 0;
        row("F6 free") << Screen::Selling << int(Qt::Key_F6) << none << false << Command::None << 0;

        // The method index is the distance from F2: F2 gives 0 and F9 gives 7, eight methods in
        // all.
        row("first method") << Screen::Payment << int(Qt::Key_F2) << none << true << Command::Method << 0;
        row("eighth method") << Screen::Payment << int(Qt::Key_F9) << none << false << Command::Method << 7;
        row("exact total") << Screen::Payment << int(Qt::Key_F10) << none << false << Command::ExactTotal << 0;
        row("F11 free") << Screen::Payment << int(Qt::Key_F11) << none << false << Command::None << 0;
        row("pay from the amount") << Screen::Payment << int(Qt::Key_Return) << none << true << Command::Enter << 0;
        row("pay by pad enter") << Screen::Payment << int(Qt::Key_Enter) << pad << false << Command::Enter << 0;
        row("payment back") << Screen::Payment << int(Qt::Key_Escape) << none << true << Command::Back << 0;
        // The pad digit must stay free here, so that it reaches the amount field as text.
        row("pad digit types the amount") << Screen::Payment << int(Qt::Key_5) << pad << true << Command::None << 0;

        row("customer search") << Screen::Customers << int(Qt::Key_F2) << none << false << Command::Search << 0;
        row("customer up") << Screen::Customers << int(Qt::Key_Up) << none << false << Command::Move << -1;
        // Up is -1 and Down is 1, and Down moves the list even while the search text has the
        // focus.
        row("customer down in the search") << Screen::Customers << int(Qt::Key_Down) << none << true << Command::Move << 1;
        row("customer done") << Screen::Customers << int(Qt::Key_Return) << none << true << Command::Enter << 0;
        row("no payment from the list") << Screen::Customers << int(Qt::Key_F4) << none << false << Command::None << 0;

        row("field to results") << Screen::Search << int(Qt::Key_Down) << none << true << Command::Move << 1;
        // Down is a command only from the search field. Once the results have the focus it must
        // give None, so that the grid can handle its own arrows.
        row("arrows are the grid's") << Screen::Search << int(Qt::Key_Down) << none << false << Command::None << 0;
        // Return depends on the focus: in the field it ends a typed or scanned code and is no
        // command, on a result it adds that product.
        row("enter in the field is a barcode") << Screen::Search << int(Qt::Key_Return) << none << true
                                               << Command::None << 0;
        row("enter on a result adds") << Screen::Search << int(Qt::Key_Return) << none << false << Command::Enter << 0;
        row("search back") << Screen::Search << int(Qt::Key_Escape) << none << true << Command::Back << 0;
    }

    void actions()
    {
        QFETCH(Screen, screen);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, typing);
        QFETCH(Command, command);
        QFETCH(int, value);
        const Action got = keytable::actionFor(screen, key, Qt::KeyboardModifiers(modifiers), typing);
        // Compared as ints, so that a failure prints both numbers.
        QCOMPARE(int(got.command), int(command));
        // The value is checked for None as well, where the rows expect 0.
        QCOMPARE(got.value, value);
    }

    // A scanner types printable characters (shifted for capitals) and Enter, Return or Tab: none of them
    // is a command on the selling screens, whatever has the focus.
    void scannerKeysAreNoSellingCommand()
    {
        std::vector<int> keys{Qt::Key_Return, Qt::Key_Enter, Qt::Key_Tab};
        // Qt's key codes for printable ASCII equal the character codes, so counting from 0x20 to
        // 0x7e covers them without a list.
        for (int key = 0x20; key <= 0x7e; ++key)
            keys.push_back(key);
        // The keypad modifier is left out on purpose: with it, digits and signs are commands on
        // this screen. The failure message is the key code in hexadecimal.
        for (const int key : keys)
            for (const auto modifiers : {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ShiftModifier)})
                for (const bool typing : {false, true})
                    QVERIFY2(keytable::actionFor(Screen::Selling, key, modifiers, typing).command == Command::None,
                             qPrintable(QString::number(key, 16)));
    }

    // Every help line names its keys, and no two lines of a screen name the same keys.
    void helpNamesEveryKeyOnce()
    {
        // The screens are listed by hand, so a new screen is checked only after it is added here.
        for (const Screen screen : {Screen::Selling, Screen::Payment, Screen::Customers, Screen::Search}) {
            // Fresh sets for each screen: the same key may appear again on another screen, but not
            // twice on one.
            std::set<QString> seen;
            std::set<QString> texts;
            for (const keytable::HelpRow& row : keytable::helpRows(screen)) {
                QVERIFY2(!row.keys.isEmpty(), qPrintable(row.textKey));
                // insert reports false in second when the name is already in the set, which is how
                // a duplicate fails.
                QVERIFY2(seen.insert(row.keys).second, qPrintable(row.keys));
                QVERIFY2(texts.insert(row.textKey).second, qPrintable(row.textKey));
            }
            // An empty help table would pass the loop without a single check; this minimum catches
            // it.
            QVERIFY(seen.size() >= 4);
        }
        QCOMPARE(keytable::keyName(Screen::Payment, Command::Method, 0), QString("F2"));
        QCOMPARE(keytable::keyName(Screen::Payment, Command::Method, keytable::kMethodKeys - 1), QString("F9"));
        // Indexes run from 0 to kMethodKeys - 1, and the first one past the end gives an empty
        // name.
        QCOMPARE(keytable::keyName(Screen::Payment, Command::Method, keytable::kMethodKeys), QString());
        QCOMPARE(keytable::keyName(Screen::Selling, Command::Payment), QString("F4"));
        // Payment has a key on the selling screen but none on the payment screen itself, which
        // gives an empty name too.
        QCOMPARE(keytable::keyName(Screen::Payment, Command::Payment), QString());
    }
};

QTEST_GUILESS_MAIN(TestKeyTable)
#include "test_key_table.moc"
