/*
 * Tests the way from a scanned barcode to a sold quantity in its three steps, each with a table of
 * its own. Rule texts are parsed into rules and problems, a barcode is read by those rules into a
 * code and a value, and that value becomes a quantity in the product's unit. The last step gets a
 * reading built by hand, so a failure there does not come from the first two.
 */
#include <QTest>

#include "models/cart/scale_label.h"
#include "models/cart/scale_quantity.h"

// Needed for the outcome to be a column of the table in read_data().
Q_DECLARE_METATYPE(scale::Outcome)

namespace {

// The first twelve digits with their check digit.
QString label(const QString& twelve)
{
    // EAN-13 weights: digits at even indexes count once, those at odd indexes three times. For
    // 200123400350 that is 13 + 3 x 7 = 34, so the check digit is 6.
    int sum = 0;
    for (int i = 0; i < 12; ++i)
        sum += twelve[i].digitValue() * (i % 2 == 0 ? 1 : 3);
    // The outer % 10 is for sums that are multiples of 10: they need a 0, not a 10.
    return twelve + QString::number((10 - sum % 10) % 10);
}

Product weighedProduct(const char* unit, const char* inclusive)
{
    // Both prices are equal and the tax is 0, so the expected quantities are the same whichever
    // price the conversion takes.
    Product product;
    product.id = 1;
    product.uom_name = unit;
    product.unit_price = inclusive;
    product.price_tax_inclusive = inclusive;
    product.unitTax = "0";
    return product;
}

} // namespace

// The reader of scale labels and of the shop's rules, without a store.
class TestScaleLabel : public QObject {
    Q_OBJECT

private slots:
    void rules_data()
    {
        QTest::addColumn<QString>("text");
        // The number of rules in force after parsing. A text without one good rule still gives 2,
        // the number of default rules, along with its problem.
        QTest::addColumn<int>("rules");
        QTest::addColumn<QString>("problem");
        QTest::newRow("empty: the default") << "" << 2 << "";
        QTest::newRow("the default written out") << scale::kDefaultRules << 2 << "";
        // A digit set in brackets stands for one digit: 2, the set, six C, four W and K make 13.
        QTest::newRow("separated by ; and , in any case") << "28cccccwwwwwk;29CCCCCXPPPPK,2[0-1]CCCCCCWWWWK" << 3 << "";
        QTest::newRow("unknown symbol") << "2ZCCCCCWWWWWK" << 2 << "unknown symbol 'Z'";
        QTest::newRow("twelve digits") << "2CCCCCWWWWWK" << 2 << "K (the check digit) must be the last digit";
        QTest::newRow("fourteen digits") << "22CCCCCWWWWWXK" << 2 << "more than 13 digits";
        QTest::newRow("no check digit") << "22CCCCCWWWWWX" << 2 << "the last digit must be K (the check digit)";
        QTest::newRow("no code") << "22XXXXXWWWWWK" << 2 << "no C (product code) digit";
        QTest::newRow("weight and price") << "22CCCCCWWPPPK" << 2 << "both W and P digits";
        QTest::newRow("neither") << "22CCCCCXXXXXK" << 2 << "no W (weight) or P (price) digit";
        QTest::newRow("bad digit set") << "2[4-0]CCCCCWWWWWK" << 2 << "a digit set is not like [0-4] or [259]";
        QTest::newRow("unclosed digit set") << "2[0-4CCCCCWWWWWK" << 2 << "a digit set is not like [0-4] or [259]";
        // One good rule is enough to keep the defaults out, hence 1 and not 3.
        QTest::newRow("a good rule beside a bad one is kept") << "2ZCCCCCWWWWWK 27CCCCCWWWWWK" << 1
                                                              << "unknown symbol 'Z'";
    }

    void rules()
    {
        QFETCH(QString, text);
        QFETCH(int, rules);
        QFETCH(QString, problem);
        const scale::Rules parsed = scale::parseRules(text.toStdString());
        QCOMPARE(int(parsed.rules.size()), rules);
        if (problem.isEmpty()) {
            QVERIFY(parsed.problems.empty());
        } else {
            QCOMPARE(int(parsed.problems.size()), 1);
            // Only the end of the message is compared; what stands before the colon is not checked
            // here.
            QVERIFY2(QString::fromStdString(parsed.problems.front()).endsWith(": " + problem),
                     parsed.problems.front().c_str());
        }
    }

    void read_data()
    {
        QTest::addColumn<QString>("rules");
        QTest::addColumn<QString>("barcode");
        QTest::addColumn<scale::Outcome>("outcome");
        QTest::addColumn<bool>("price");
        QTest::addColumn<QString>("code");
        QTest::addColumn<qint64>("value");
        const QString defaults;
        // The label splits into 20, 01234, 00350 and the check digit. The code stays a text and
        // keeps its leading zero, while the value becomes the number 350.
        QTest::newRow("weight") << defaults << label("200123400350") << scale::Outcome::Label << false << "01234"
                                << 350LL;
        QTest::newRow("weight under prefix 24") << defaults << label("249876512345") << scale::Outcome::Label
                                                << false << "98765" << 12345LL;
        QTest::newRow("price") << defaults << label("250123400452") << scale::Outcome::Label << true << "01234"
                               << 452LL;
        // The right last digit is 6. The prefix fits a rule, so this is a label read badly and not
        // some other barcode.
        QTest::newRow("wrong check digit") << defaults << "2001234003504" << scale::Outcome::WrongCheckDigit
                                           << false << "" << 0LL;
        QTest::newRow("a normal EAN-13") << defaults << "4006381333931" << scale::Outcome::NotALabel << false << ""
                                         << 0LL;
        // No rule fits the prefix 40, so a wrong check digit does not matter: the code is still
        // not a label.
        QTest::newRow("a normal EAN-13 with a wrong digit") << defaults << "4006381333932"
                                                            << scale::Outcome::NotALabel << false << "" << 0LL;
        QTest::newRow("twelve digits") << defaults << "200123400350" << scale::Outcome::NotALabel << false << ""
                                       << 0LL;
        QTest::newRow("a letter") << defaults << "20012340035A" << scale::Outcome::NotALabel << false << "" << 0LL;
        QTest::newRow("custom: 6-digit code, 4-digit weight")
            << "28CCCCCCWWWWK" << label("280012340350") << scale::Outcome::Label << false << "001234" << 350LL;
        QTest::newRow("custom rules replace the default")
            << "28CCCCCCWWWWK" << label("200123400350") << scale::Outcome::NotALabel << false << "" << 0LL;
        // After 29 and the code 01234 comes a 7 in the place of X, which goes into neither the
        // code nor the value 1234.
        QTest::newRow("custom: an inner digit ignored")
            << "29CCCCCXPPPPK" << label("290123471234") << scale::Outcome::Label << true << "01234" << 1234LL;
    }

    void read()
    {
        QFETCH(QString, rules);
        QFETCH(QString, barcode);
        QFETCH(scale::Outcome, outcome);
        QFETCH(bool, price);
        QFETCH(QString, code);
        QFETCH(qint64, value);
        const scale::Reading reading = scale::read(barcode.toStdString(), scale::parseRules(rules.toStdString()).rules);
        QCOMPARE(reading.outcome, outcome);
        // Without a label only the outcome counts; the other columns of such rows are fillers.
        if (outcome != scale::Outcome::Label)
            return;
        QCOMPARE(reading.embedded == scale::Embedded::Price, price);
        QCOMPARE(QString::fromStdString(reading.code), code);
        QCOMPARE(qint64(reading.value), value);
    }

    void quantity_data()
    {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("price");
        QTest::addColumn<bool>("priceLabel");
        QTest::addColumn<qint64>("value");
        // In this table -1 stands for no quantity at all.
        QTest::addColumn<double>("quantity");
        QTest::newRow("350 g of a kg product") << "kg" << "12.90" << false << 350LL << 0.35;
        QTest::newRow("350 g of a g product") << "g" << "0.0129" << false << 350LL << 350.0;
        // 454 g / 453.59237 g is 1.0009 lb, which three decimals round to 1.001.
        QTest::newRow("454 g of a lb product") << "lb" << "5" << false << 454LL << 1.001;
        // 4.52 / 12.90 is 0.35039. Rounded to 0.350 it gives 4.515, which rounds back to the 4.52
        // on the label, so no fourth decimal is needed.
        QTest::newRow("4.52 at 12.90/kg: three decimals give it") << "kg" << "12.90" << true << 452LL << 0.35;
        // Three decimals would give 0.250 x 40 = 10.00, a cent short of the label. With 0.2502 it
        // is 10.008, which rounds to 10.01.
        QTest::newRow("10.01 at 40/kg: four decimals are needed") << "kg" << "40" << true << 1001LL << 0.2502;
        QTest::newRow("not sold by weight") << "Units" << "2.50" << false << 350LL << -1.0;
        // The quantity is the label's price divided by the product's, so a price of 0 can give
        // none.
        QTest::newRow("a price label without a price") << "kg" << "0" << true << 452LL << -1.0;
    }

    void quantity()
    {
        QFETCH(QString, unit);
        QFETCH(QString, price);
        QFETCH(bool, priceLabel);
        QFETCH(qint64, value);
        QFETCH(double, quantity);
        scale::Reading reading;
        reading.outcome = scale::Outcome::Label;
        reading.embedded = priceLabel ? scale::Embedded::Price : scale::Embedded::Weight;
        reading.value = value;
        const Product product = weighedProduct(unit.toUtf8().constData(), price.toUtf8().constData());
        const std::optional<double> given = scale::quantityOf(reading, product, 2);
        QCOMPARE(given.value_or(-1.0), quantity);
    }
};

QTEST_GUILESS_MAIN(TestScaleLabel)
#include "test_scale_label.moc"
