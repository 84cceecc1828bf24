/*
 * Drives cart::Keypad with short key scripts and checks both the edited product line and the
 * effect reported for the keys. play() turns a script into keypad calls and returns one letter per
 * pressed key, which the data tables compare next to the resulting values. The keypad keeps its
 * mode and its first-key state between calls, while the line being edited is passed in with the
 * key. Tests that call play() several times on one keypad rely on that, so the order of their
 * scripts matters.
 */
#include <QTest>

#include <vector>

#include "models/cart/cart_keypad.h"

namespace {

// Stands for a missing optional in the tables, where an empty QString has to remain a real, empty
// text. The discount rows depend on telling the two apart.
const QString absent = QStringLiteral("<absent>");

std::optional<std::string> text(const QString& value)
{
    return value == absent ? std::nullopt : std::optional<std::string>(value.toStdString());
}

// Reverse of text(), so a missing value can be compared and shows up readably in a failure
// message.
QString shown(const std::optional<std::string>& value)
{
    return value ? QString::fromStdString(*value) : absent;
}

// Plays space-separated keys on the keypad: mode keys (qty, price, disc), digits, "." and "del",
// and "@N" / "@none" to designate another line. Returns one letter per key: c changed, i ignored,
// r removed (the caller would take the line out of the cart).
QString play(cart::Keypad& keypad, std::vector<Product>& lines, const QString& script)
{
    // Selection starts at the first line again on each call, unlike the keypad's own state, so a
    // script that continues on another line has to repeat its "@N". The pointer stays valid
    // because nothing here resizes the vector.
    Product* selected = lines.empty() ? nullptr : &lines.front();
    QString effects;
    for (const QString& token : script.split(' ', Qt::SkipEmptyParts)) {
        std::optional<cart::KeyEffect> effect;
        if (token == "qty") {
            keypad.setMode(cart::KeypadMode::Quantity);
        } else if (token == "price") {
            keypad.setMode(cart::KeypadMode::Price);
        } else if (token == "disc") {
            keypad.setMode(cart::KeypadMode::Discount);
        } else if (token == "@none") {
            selected = nullptr;
        } else if (token.startsWith('@')) {
            // at() throws when the script names a line that does not exist.
            selected = &lines.at(token.mid(1).toUInt());
        } else if (token == "del") {
            effect = keypad.pressDelete(selected);
        } else if (token == ".") {
            effect = keypad.pressKey(selected, cart::Keypad::pointKey);
        } else {
            // Whatever matched no earlier branch is taken as a digit. toInt() returns 0 for text
            // that is not a number, so scripts may hold only the words handled above and digits.
            effect = keypad.pressKey(selected, token.toInt());
        }
        // Mode keys and "@" tokens leave the effect unset and add no letter, so "5 2 @1 1" yields
        // three letters.
        if (effect) {
            effects += *effect == cart::KeyEffect::LineChanged   ? 'c'
                       : *effect == cart::KeyEffect::LineRemoved ? 'r'
                                                                 : 'i';
        }
    }
    return effects;
}

Product line(qint64 quantity, const QString& price, const QString& inclusive, const QString& unitTax,
             const QString& discount)
{
    Product product;
    product.unit_count = quantity;
    product.unit_price = text(price);
    product.price_tax_inclusive = text(inclusive);
    product.unitTax = text(unitTax);
    product.discount = text(discount);
    return product;
}

} // namespace

class TestCartKeypad : public QObject {
    Q_OBJECT

private slots:
    void startsInQuantityMode() { QCOMPARE(cart::Keypad().mode(), cart::KeypadMode::Quantity); }

    void quantity_data()
    {
        QTest::addColumn<qint64>("start");
        QTest::addColumn<QString>("script");
        QTest::addColumn<qint64>("expected");
        QTest::addColumn<QString>("effects");
        QTest::newRow("first digit replaces, next ones append") << 3LL << "5 2" << 52LL << "cc";
        QTest::newRow("0 is a quantity") << 3LL << "0" << 0LL << "c";
        // Without a unit of measure set on the line, the point is ignored and does not use up the
        // first key: the 5 still replaces the 3.
        QTest::newRow("point does nothing") << 3LL << ". 5" << 5LL << "ic";
        QTest::newRow("first del gives 0") << 52LL << "del" << 0LL << "c";
        QTest::newRow("second del removes") << 52LL << "del del" << 0LL << "cr";
        // 52 becomes 0 with the first del, then 5, then 52, and the last del gives 52 / 10 = 5.
        // Typing between the two dels is what keeps the second one from removing the line.
        QTest::newRow("later del divides by 10") << 52LL << "del 5 2 del" << 5LL << "cccc";
        QTest::newRow("later del drops the remainder") << 1LL << "del 1 2 3 del" << 12LL << "ccccc";
        // Reaching 0 this way still counts as a change: the quantity was 1 when del was pressed,
        // so the line stays.
        QTest::newRow("later del turns 1 into 0") << 1LL << "del 1 del" << 0LL << "ccc";
        // The limit looks at the quantity before the key. 29999 still accepts a digit and becomes
        // 299991, whereas 30000 refuses one, even as the first key that would have replaced it.
        QTest::newRow("29 999 takes one more digit") << 1LL << "2 9 9 9 9 1" << 299991LL << "cccccc";
        QTest::newRow("299 999 takes none") << 1LL << "2 9 9 9 9 9 9" << 299999LL << "cccccci";
        QTest::newRow("30 000 ignores even the first digit") << 30000LL << "5" << 30000LL << "i";
    }
    void quantity()
    {
        QFETCH(qint64, start);
        QFETCH(QString, script);
        QFETCH(qint64, expected);
        QFETCH(QString, effects);
        cart::Keypad keypad;
        std::vector<Product> lines{line(start, "10", "11.5", "0.15", absent)};
        QCOMPARE(play(keypad, lines, script), effects);
        // Removal is only reported, and the product stays in the vector, so its quantity is not
        // compared after an "r". The expected value in such a row is just a filler.
        if (!effects.contains('r')) {
            QCOMPARE(lines.front().unit_count, expected);
        }
    }

    // Goods sold by weight take the point and three decimals in quantity mode.
    void weighed_data()
    {
        QTest::addColumn<double>("start");
        QTest::addColumn<QString>("script");
        QTest::addColumn<double>("expected");
        QTest::addColumn<QString>("effects");
        QTest::newRow("0.35") << 1.0 << "0 . 3 5" << 0.35 << "cccc";
        // A point as first key replaces the old weight with "0.", so the digits after it are
        // decimals: 0.3, 0.35, then 0.350 as the third and last one.
        QTest::newRow("point first reads 0.") << 1.0 << ". 3 5 0" << 0.35 << "cccc";
        QTest::newRow("a fourth decimal is ignored") << 1.0 << "0 . 1 2 3 4" << 0.123 << "ccccci";
        QTest::newRow("a second point is ignored") << 1.0 << "1 . 5 ." << 1.5 << "ccci";
        QTest::newRow("whole kilos") << 1.0 << "2 5" << 25.0 << "cc";
        // The zeros leave the value at 1 but still have to be remembered, or the 5 would not land
        // in the third decimal. An effect of "c" therefore means the key was accepted, not that
        // the number differs.
        QTest::newRow("zeros after the point count") << 1.0 << "1 . 0 0 5" << 1.005 << "ccccc";
        QTest::newRow("first del gives 0, later ones drop a character")
            << 1.0 << "del 1 . 2 5 del" << 1.2 << "cccccc";
        // This del takes away just the point, so "1." goes back to "1" and the weight stays 1.
        QTest::newRow("del after the point keeps the number") << 1.0 << "del 1 . del" << 1.0 << "cccc";
        QTest::newRow("second del removes") << 0.35 << "del del" << 0.0 << "cr";
        QTest::newRow("29 999 kg takes one more digit") << 1.0 << "2 9 9 9 9 1" << 299991.0 << "cccccc";
        QTest::newRow("299 999 kg takes none") << 1.0 << "2 9 9 9 9 9 9" << 299999.0 << "cccccci";
    }
    void weighed()
    {
        QFETCH(double, start);
        QFETCH(QString, script);
        QFETCH(double, expected);
        QFETCH(QString, effects);
        cart::Keypad keypad;
        std::vector<Product> lines{line(1, "12.90", "12.90", "0", absent)};
        lines.front().unit_count = start;
        // The unit is what switches quantity mode to decimal entry. The next test uses "KG", so
        // upper case has to work as well.
        lines.front().uom_name = "kg";
        QCOMPARE(play(keypad, lines, script), effects);
        if (!effects.contains('r'))
            QCOMPARE(lines.front().unit_count, expected);
    }

    // A weight changed between two keys (a scale label added to the line): typing goes on from it.
    void weightChangedBetweenKeys()
    {
        cart::Keypad keypad;
        std::vector<Product> lines{line(1, "12.90", "12.90", "0", absent)};
        lines.front().uom_name = "KG";
        QCOMPARE(play(keypad, lines, "0 . 3"), QStringLiteral("ccc"));
        // The keypad's typed text is now out of date. The 5 must extend the new weight to 1.255;
        // continuing from the old entry would give 0.35.
        lines.front().unit_count = 1.25;
        QCOMPARE(play(keypad, lines, "5"), QStringLiteral("c"));
        QCOMPARE(lines.front().unit_count, 1.255);
    }

    void price_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("unitTax");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("inclusive");
        QTest::addColumn<QString>("effects");
        // In price mode a leading point does not start a fraction: ". 5" ends as 5, while "0 . 5"
        // in the next row ends as 0.50.
        QTest::newRow("point then 5") << "10" << absent << ". 5"
                                      << "5"
                                      << "5.0"
                                      << "cc";
        QTest::newRow("0 point 5") << "10" << absent << "0 . 5"
                                   << "0.50"
                                   << "0.5"
                                   << "ccc";
        QTest::newRow("1 2 point 5") << "10" << absent << "1 2 . 5"
                                     << "12.50"
                                     << "12.5"
                                     << "cccc";
        // A digit after the point rewrites the price with two decimals, so 12.5 is held as
        // "12.50". Appending 7 gives 12.507, which rounds to 12.51.
        QTest::newRow("further digits round into the second decimal") << "10" << absent << "1 2 . 5 7"
                                                                      << "12.51"
                                                                      << "12.51"
                                                                      << "ccccc";
        QTest::newRow("second point ignored") << "10" << absent << "1 . . 5"
                                              << "1.50"
                                              << "1.5"
                                              << "ccic";
        // The tax-inclusive price is recomputed with the keys: 20 * 1.15 = 23.0.
        QTest::newRow("tax follows the price") << "10"
                                               << "0.15"
                                               << "2 0"
                                               << "20"
                                               << "23.0"
                                               << "cc";
        QTest::newRow("absent price") << absent << "0.15"
                                      << "4"
                                      << "4"
                                      << "4.6"
                                      << "c";
        QTest::newRow("infinite rate counts as 0") << "0"
                                                   << "Infinity"
                                                   << "7"
                                                   << "7"
                                                   << "7.0"
                                                   << "c";
        // The first del writes the plain text "0" into both prices. A price emptied by a later del
        // gets its inclusive price computed instead and shows "0.0", as in the last row.
        QTest::newRow("first del zeroes both") << "12.5"
                                               << "0.15"
                                               << "del"
                                               << "0"
                                               << "0"
                                               << "c";
        // Price mode does not remove the line on a second del, unlike quantity mode.
        QTest::newRow("del on 0 is ignored") << "12.5"
                                             << "0.15"
                                             << "del del"
                                             << "0"
                                             << "0"
                                             << "ci";
        // The typed price is held as "12.50", so dropping one character leaves "12.5". The
        // inclusive price is not rounded: 12.5 * 1.15 = 14.375.
        QTest::newRow("del drops the last character") << "10"
                                                      << "0.15"
                                                      << "del 1 2 . 5 del"
                                                      << "12.5"
                                                      << "14.375"
                                                      << "cccccc";
        QTest::newRow("emptied price becomes 0") << "10"
                                                 << "0.15"
                                                 << "del 7 del"
                                                 << "0"
                                                 << "0.0"
                                                 << "ccc";
    }
    void price()
    {
        QFETCH(QString, start);
        QFETCH(QString, unitTax);
        QFETCH(QString, script);
        QFETCH(QString, price);
        QFETCH(QString, inclusive);
        QFETCH(QString, effects);
        cart::Keypad keypad;
        keypad.setMode(cart::KeypadMode::Price);
        // The inclusive price starts at 99, which no row expects, so a value that was not
        // recomputed would show. The quantity of 3 is checked at the end to prove that price keys
        // leave it alone.
        std::vector<Product> lines{line(3, start, "99", unitTax, absent)};
        QCOMPARE(play(keypad, lines, script), effects);
        QCOMPARE(shown(lines.front().unit_price), price);
        QCOMPARE(shown(lines.front().price_tax_inclusive), inclusive);
        QCOMPARE(lines.front().unit_count, 3);
    }

    void discount_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("effects");
        QTest::newRow("up to 100") << absent << "1 0 0"
                                   << "100"
                                   << "ccc";
        // A fourth digit would make 1000, so it is ignored and the text stays "100".
        QTest::newRow("past 100 ignored") << absent << "1 0 0 0 5"
                                          << "100"
                                          << "cccii";
        // The point is accepted because "100." still reads as 100, but the 5 would take it past
        // the limit.
        QTest::newRow("point after 100, then no digit") << absent << "1 0 0 . 5"
                                                        << "100."
                                                        << "cccci";
        // The first point only replaces the entry with "0", the second makes it "0.", and the 5
        // completes "0.5". That is why neither point is ignored.
        QTest::newRow("point first gives 0") << absent << ". . 5"
                                             << "0.5"
                                             << "ccc";
        QTest::newRow("second point ignored") << absent << "9 9 . 9 9 ."
                                              << "99.99"
                                              << "ccccci";
        QTest::newRow("empty text is no discount") << ""
                                                   << "5"
                                                   << "5"
                                                   << "c";
        QTest::newRow("0 is replaced") << "0"
                                       << "7"
                                       << "7"
                                       << "c";
        // The first del drops a single character here, where quantity and price mode go straight
        // to 0.
        QTest::newRow("del drops the last character") << "15"
                                                      << "del"
                                                      << "1"
                                                      << "c";
        QTest::newRow("emptied discount is absent") << "15"
                                                    << "del del" << absent << "cc";
        QTest::newRow("del without discount") << absent << "del" << absent << "i";
        // The effect is "ignored", yet the empty text is turned into a missing discount.
        QTest::newRow("del on empty text") << ""
                                           << "del" << absent << "i";
    }
    // A fresh entry replaces the discount the line holds; later keys append.
    void discountFirstKeyReplaces()
    {
        cart::Keypad keypad;
        keypad.setMode(cart::KeypadMode::Discount);
        std::vector<Product> lines{line(3, "10", "10", "0", "15")};
        QCOMPARE(play(keypad, lines, "4 5"), QStringLiteral("cc"));
        QCOMPARE(shown(lines.front().discount), QStringLiteral("45"));
        // Makes the next key a first key again, so the point replaces 45 with "0" instead of
        // extending it to "45.".
        keypad.startEntry();
        QCOMPARE(play(keypad, lines, "."), QStringLiteral("c"));
        QCOMPARE(shown(lines.front().discount), QStringLiteral("0"));
    }

    // Qt Test finds the table by name, discount_data, so the test standing between the two does
    // not matter. This slot runs once per row.
    void discount()
    {
        QFETCH(QString, start);
        QFETCH(QString, script);
        QFETCH(QString, expected);
        QFETCH(QString, effects);
        cart::Keypad keypad;
        keypad.setMode(cart::KeypadMode::Discount);
        std::vector<Product> lines{line(3, "10", "11.5", "0.15", start)};
        QCOMPARE(play(keypad, lines, script), effects);
        QCOMPARE(shown(lines.front().discount), expected);
    }

    // The keypad keeps its first-key flags across lines; the page starts a fresh entry on a new line.
    void flagsAreSharedBetweenLines()
    {
        cart::Keypad keypad;
        std::vector<Product> lines{line(3, "10", "10", "0", absent), line(4, "10", "10", "0", absent)};
        QCOMPARE(play(keypad, lines, "5 2 @1 1"), QStringLiteral("ccc"));
        QCOMPARE(lines[0].unit_count, 52);
        QCOMPARE(lines[1].unit_count, 41);
    }

    // A negative quantity from the server: digits go after its text, and del removes it.
    void negativeQuantity()
    {
        cart::Keypad keypad;
        std::vector<Product> lines{line(3, "10", "10", "0", absent), line(-5, "10", "10", "0", absent)};
        QCOMPARE(play(keypad, lines, "5 @1 1"), QStringLiteral("cc"));
        QCOMPARE(lines[1].unit_count, -51);
        QCOMPARE(play(keypad, lines, "del @1 del"), QStringLiteral("cr"));
    }

    // A price held as empty text (from the server) has no last character to drop.
    void emptyPriceTextDeletesToZero()
    {
        cart::Keypad keypad;
        std::vector<Product> lines{line(1, "10", "10", "0", absent), line(1, "", "", "0.5", absent)};
        QCOMPARE(play(keypad, lines, "price del @1 del"), QStringLiteral("cc"));
        QCOMPARE(shown(lines[1].unit_price), QStringLiteral("0"));
        QCOMPARE(shown(lines[1].price_tax_inclusive), QStringLiteral("0.0"));
    }

    // Removing a line with del sets the first-key flags again, except qty first delete.
    void removalResetsFirstKeys()
    {
        cart::Keypad keypad;
        std::vector<Product> lines{line(3, "10", "10", "0", absent), line(7, "8", "8", "0", absent)};
        QCOMPARE(play(keypad, lines, "price 3 del qty del del"), QStringLiteral("cccr"));
        // The 1 replaces 7, which shows the digit flag was set again, and 2 makes 12. The del then
        // gives 12 / 10 = 1; with a fresh first-delete flag it would have given 0.
        QCOMPARE(play(keypad, lines, "@1 1 2 del"), QStringLiteral("ccc"));
        QCOMPARE(lines[1].unit_count, 1);
        // The 5 replaces the price of 8, although a price digit had already been typed before the
        // removal.
        QCOMPARE(play(keypad, lines, "@1 price 5"), QStringLiteral("c"));
        QCOMPARE(shown(lines[1].unit_price), QStringLiteral("5"));
        QCOMPARE(play(keypad, lines, "@1 del"), QStringLiteral("c"));
        QCOMPARE(shown(lines[1].unit_price), QStringLiteral("0"));
    }

    void keysWithoutLineDoNothing()
    {
        cart::Keypad keypad;
        std::vector<Product> none;
        // With no lines the selection is null, and the three keys are ignored in each of the three
        // modes.
        QCOMPARE(play(keypad, none, "5 . del price 5 . del disc 5 . del"), QStringLiteral("iiiiiiiii"));
        // The flags are still unused: the first key on a line replaces.
        std::vector<Product> lines{line(3, "10", "10", "0", absent)};
        // "qty" is needed because the previous script left the keypad in discount mode. The final
        // 7 replaces 3; had an ignored key used up the flag, the result would be 37.
        QCOMPARE(play(keypad, lines, "@none qty 9 del @0 7"), QStringLiteral("iic"));
        QCOMPARE(lines[0].unit_count, 7);
    }
};

QTEST_GUILESS_MAIN(TestCartKeypad)
#include "test_cart_keypad.moc"
