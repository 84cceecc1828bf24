/*
 * Feeds random carts through the order builder and compares the resulting JSON with figures worked
 * out beside it. A generated line is held twice, as the decimal texts a Product carries and as
 * integers in units of 10^-4, so an expected amount never passes through a double. The cents
 * helper brings the body's numbers back to integers for the comparison. A sample of the carts also
 * goes to the cart page and to both receipts, where the printed text is searched for the same
 * figures. The generator is shared by the whole run, so adding or removing one draw changes the
 * carts that follow.
 */
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "models/cart/cart_money.h"
#include "models/order/order_builder.h"
#include "screens/cart/cart_line_model.h"
#include "screens/cart/cart_page_state.h"
#include "screens/printing/escpos_receipt.h"
#include "screens/printing/invoice.h"
#include "screens/printing/receipt_assets.h"
#include "state/cart_count_notifier.h"
#include "state/run_currency.h"
#include "storage/database/my_database.h"

// Carts made from a fixed seed, each turned into its order: the body's figures are in cents, agree
// with the cart page and with each other, and the receipt prints them. The expected cents come from
// exact integer arithmetic over the decimal texts, not from the till's own functions.
namespace {

constexpr int kCarts = 3000;
// One cart in this many also goes through the cart page and both receipts.
constexpr int kThroughScreens = 100;

using Rng = std::mt19937_64;

// Gives 0 to n - 1, and n must be above 0. The C++ standard fixes the engine's sequence and the
// remainder is plain arithmetic, so a seed gives the same carts with every standard library, which
// std::uniform_int_distribution does not promise.
std::int64_t below(Rng& rng, std::int64_t n)
{
    return static_cast<std::int64_t>(rng() % static_cast<std::uint64_t>(n));
}

// `value` units of 10^-decimals as decimal text: (1234, 2) is "12.34", (5, 0) is "5".
std::string decimalText(std::int64_t value, int decimals)
{
    std::string digits = std::to_string(value);
    if (decimals == 0)
        return digits;
    // Pads until there is one digit more than the decimals, so that a digit stands before the
    // point: (5, 2) goes from "5" to "005" and then to "0.05". The value must not be negative, as
    // a minus sign would be counted as a digit.
    while (digits.size() <= std::size_t(decimals))
        digits.insert(0, "0");
    digits.insert(digits.size() - std::size_t(decimals), ".");
    return digits;
}

// a / b rounded half away from zero, b > 0.
std::int64_t halfAway(std::int64_t a, std::int64_t b)
{
    // Adding b to twice the magnitude before dividing by 2b rounds to the nearest whole number
    // with halves going up: 25 / 10 is (50 + 10) / 20 = 3. The sign is put aside first, so -25 /
    // 10 gives -3, the mirror image.
    const std::int64_t q = (2 * (a < 0 ? -a : a) + b) / (2 * b);
    return a < 0 ? -q : q;
}

// Decimal text with at most 4 decimals in units of 10^-4.
std::int64_t tenThousandths(const std::string& text)
{
    // Expects text without a sign, because the fraction is added to the whole part: "-1.5" would
    // come out as -10000 + 5000. Callers strip the minus beforehand.
    const auto point = text.find('.');
    std::string fraction = point == std::string::npos ? "" : text.substr(point + 1);
    // Fills the fraction up to four digits, so "7.7" gives 7 * 10000 + 7000 = 77000. Text without
    // a point gets the fraction "0000".
    fraction.resize(4, '0');
    return std::stoll(text.substr(0, point)) * 10000 + std::stoll(fraction);
}

// A JSON number or text of the body in cents; fails the test on more than two decimals.
std::int64_t cents(const std::string& text)
{
    // The pattern also refuses exponents such as 1e+20. qFatal ends the whole run and not just the
    // current cart.
    static const QRegularExpression form(R"(^-?\d+(\.\d{1,2})?$)");
    if (!form.match(QString::fromStdString(text)).hasMatch())
        qFatal("not an amount in cents: %s", text.c_str());
    const bool negative = text.front() == '-';
    // The division leaves no remainder, since two decimals at most mean that the last two of the
    // four places are 0: "12.5" is 125000 and becomes 1250.
    const std::int64_t magnitude = tenThousandths(negative ? text.substr(1) : text) / 100;
    return negative ? -magnitude : magnitude;
}

// Takes the sign off before padding, so -5 becomes "-0.05".
std::string centsText(std::int64_t value)
{
    return (value < 0 ? "-" : "") + decimalText(value < 0 ? -value : value, 2);
}

// The product holds the texts the till reads and the integers hold the same figures for the
// expectations. generateLine sets both from the same draws, and they must stay in step.
struct GeneratedLine {
    Product product;
    std::int64_t discountTenths = -1; // the bounded discount in tenths of a percent; -1 for none
    std::int64_t price = 0;           // in 10^-4
    std::int64_t inclusive = 0;       // in 10^-4
};

// Paired by index with the table below. Together they state the expected limits: "150" counts as
// 1000 tenths, the full price, "-5" and "NaN" count as 0, and empty text counts as no discount at
// all, -1.
const char* const kDiscounts[] = {"12.5", "0.5", "100", "150", "-5", "NaN", "10", "33.3", ""};
const std::int64_t kDiscountTenths[] = {125, 5, 1000, 1000, 0, 0, 100, 333, -1};

GeneratedLine generateLine(Rng& rng, std::int64_t id)
{
    GeneratedLine line;
    // Zero to three decimals for the same kind of number: 12345 units can be 12345, 1234.5, 123.45
    // or 12.345. Units start at 0, so free items occur too.
    const int decimals = int(below(rng, 4));
    const std::int64_t units = below(rng, 60000);
    const std::string price = decimalText(units, decimals);
    // Taxes of 0, 5, 7.7, 10, 15 or 20 %, the inclusive price as a server sends it, to 2 or 3 decimals.
    const std::int64_t perMille[] = {0, 50, 77, 100, 150, 200};
    const std::int64_t rate = perMille[below(rng, 6)];
    const int inclusiveDecimals = 2 + int(below(rng, 2));
    line.price = tenThousandths(price);
    const std::int64_t scale = inclusiveDecimals == 2 ? 100 : 10;
    // Rounds to the step of the chosen decimals, 100 or 10 ten-thousandths. A price of 9.99 with
    // 7.7 % tax and two decimals is 99900 * 1077 / 100000 = 1075.923, so 1076 steps or 107600
    // ten-thousandths, sent as "10.76".
    line.inclusive = halfAway(line.price * (1000 + rate), 1000 * scale) * scale;
    const std::string inclusive = decimalText(line.inclusive / scale, inclusiveDecimals);

    Product& product = line.product;
    product.id = id;
    product.display_name = "Item " + std::to_string(id);
    product.unit_price = price;
    product.price_tax_inclusive = inclusive;
    // The tax is given as a fraction and not as a percentage: 77 per mille becomes "0.077".
    product.unitTax = decimalText(rate, 3);
    // Quantities run from 0 to 12, so some lines add nothing to the total.
    product.unit_count = below(rng, 13);
    // Picks 0 to 8 take a row of the discount tables, and 9 must stay equal to their length. Picks
    // 9 to 11 leave the product's discount unset and discountTenths at -1.
    const std::int64_t pick = below(rng, 12);
    if (pick < 9) {
        product.discount = kDiscounts[pick];
        line.discountTenths = kDiscountTenths[pick];
    }
    return line;
}

struct GeneratedCart {
    std::vector<GeneratedLine> lines;
    std::vector<Payment> payments;
    std::int64_t total = 0; // cents, with taxes
};

// The units are 10^-4 and the share left is in thousandths, so dividing by 100000 takes off the
// discount and moves to cents in a single rounding. For 11.5 x 3 with 12.5 % off, 115000 * 3 * 875
// / 100000 = 3018.75, which is 3019 cents.
std::int64_t lineCents(std::int64_t units, const GeneratedLine& line)
{
    const std::int64_t off = line.discountTenths < 0 ? 0 : line.discountTenths;
    return halfAway(units * line.product.unit_count * (1000 - off), 100000);
}

GeneratedCart generateCart(Rng& rng)
{
    GeneratedCart cart;
    const std::int64_t count = 1 + below(rng, 5);
    for (std::int64_t i = 0; i < count; ++i) {
        cart.lines.push_back(generateLine(rng, i + 1));
        // Adds up lines that are already rounded to cents. Rounding once over the whole cart could
        // differ from this by some cents.
        cart.total += lineCents(cart.lines.back().inclusive, cart.lines.back());
    }
    const char* const names[] = {"Cash", "Bank", "Card"};
    const char* const types[] = {"cash", "bank", "card"};
    const std::int64_t methods = 1 + below(rng, 3);
    std::int64_t due = cart.total;
    for (std::int64_t i = 0; i < methods; ++i) {
        Payment payment;
        payment.id = i + 1;
        payment.name = names[i];
        payment.type = types[i];
        std::int64_t amount = 0;
        // A method before the last pays between nothing and the whole of what is still due, so due
        // cannot fall below 0 before the last method settles it.
        if (i + 1 < methods) {
            amount = due > 0 ? below(rng, due + 1) : 0;
        } else {
            // The rest, exactly, or rounded up to the next whole unit or ten, or with a few cents over.
            const std::int64_t how = below(rng, 4);
            // Rounding up moves on even from a whole amount: 1250 cents become 1300 or 2000, and
            // 1200 become 1300. The last choice adds 0 to 4.99.
            amount = how == 0   ? due
                     : how == 1 ? (due / 100 + 1) * 100
                     : how == 2 ? (due / 1000 + 1) * 1000
                                : due + below(rng, 500);
            amount = std::max<std::int64_t>(amount, 0);
        }
        due -= amount;
        // Whole amounts typed without decimals, an untouched field when nothing is due from it.
        if (amount == 0 && i + 1 < methods && below(rng, 2) == 0)
            payment.amountTendered = "";
        else if (amount % 100 == 0)
            payment.amountTendered = std::to_string(amount / 100);
        else
            payment.amountTendered = centsText(amount);
        cart.payments.push_back(payment);
    }
    return cart;
}

// Keeps the order of the lines, because the checks use one index for the generated line, the
// product and the line in the body.
std::vector<Product> products(const GeneratedCart& cart)
{
    std::vector<Product> lines;
    for (const GeneratedLine& line : cart.lines)
        lines.push_back(line.product);
    return lines;
}

// The figure as the receipt must print it: the body's digits, with two decimals.
QString printed(const json::Json& figure)
{
    // amount_total is text in the body while the other figures are numbers, so both kinds are
    // brought to text first. A body value of 34.5 gives "34.50", and one with three decimals ends
    // the run in cents.
    return QString::fromStdString(
        centsText(cents(figure.is_string() ? figure.get<std::string>() : json::toText(figure))));
}

// Needs the pdftotext program on the machine. The layout option keeps a label and its figure on
// one line, which the patterns in checkReceipt rely on, and the final "-" sends the text to
// standard output.
QString pdfText(const QByteArray& pdf)
{
    QTemporaryDir dir;
    QFile file(dir.filePath("receipt.pdf"));
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write the receipt");
    file.write(pdf);
    // Closing writes out what is still buffered before the other program opens the file.
    file.close();
    QProcess process;
    process.start("pdftotext", {"-layout", file.fileName(), "-"});
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        qFatal("pdftotext failed");
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Supplies the labels that checkReceipt looks for. A key without an entry comes back unchanged.
QString english(const QString& key)
{
    if (key == "discount")
        return "Discount";
    if (key == "discounts")
        return "Discounts";
    if (key == "change")
        return "Change";
    if (key == "total")
        return "Total";
    return key;
}

} // namespace

class TestGeneratedCarts : public QObject {
    Q_OBJECT

    QTemporaryDir folder;
    // Members are destroyed in reverse order, so the page goes before the cart it was made from,
    // the cart before its database and the database before its folder. Keep them declared in this
    // sequence.
    std::unique_ptr<MyDatabase> database;
    std::unique_ptr<CartCountNotifier> cart;
    std::unique_ptr<CartPageState> page;

    // The cart of the till holds `lines`, as after tapping them in.
    void showOnCartPage(const std::vector<Product>& lines)
    {
        // Emptied first, or the lines of the cart shown before would remain in the total. The
        // products are copied, so changes made by the cart do not reach the generated lines.
        cart->removeList();
        for (const Product& line : lines)
            cart->addToCart(std::make_shared<Product>(line), true);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(folder.isValid());
        database = std::make_unique<MyDatabase>(folder.path());
        cart = std::make_unique<CartCountNotifier>(*database);
        // Loading ends in the event loop, so it has to be over before a test puts its own lines
        // in.
        QTRY_VERIFY(cart->loaded());
        page = std::make_unique<CartPageState>(*cart);
        // Puts the symbol before the amount with two decimals, the form that the "$" comparisons
        // below expect.
        RunCurrency::instance().set(QStringLiteral("$"), QStringLiteral("before"), 2);
    }

    void ordersAddUpToTheCent()
    {
        // With the seed fixed, the cart number in a failure message is enough to get the same cart
        // again.
        Rng rng(20261216);
        // Compared as a list, so it fixes the sequence of the keys in the body as well as their
        // names.
        const QStringList orderKeys{
            "payment_method_id", "payment_ids",  "lines",       "id",         "name",
            "amount_paid",       "amount_total", "partner_id",  "to_invoice", "amount_return",
            "creation_date",     "user_id",      "employee_id", "username",   "pricelistId"};
        for (int n = 0; n < kCarts; ++n) {
            const GeneratedCart generated = generateCart(rng);
            const std::vector<Product> lines = products(generated);
            orderbuild::OrderContext context;
            context.reference = "R" + std::to_string(n);
            context.name = "kest R" + std::to_string(n);
            const OrderUploadBody upload =
                orderbuild::buildUploadBody(lines, generated.payments, std::nullopt, context);
            // What travels: the body's text read back.
            const json::Json body = json::parse(json::toText(upload.toJson()));
            const json::Json& order = body["orders"][0];
            // Goes with the checks below, so that a failure shows the cart number and the whole
            // body.
            const QString where =
                QStringLiteral("cart %1: %2").arg(n).arg(QString::fromStdString(json::toText(body)));

            QStringList keys;
            for (auto it = order.begin(); it != order.end(); ++it)
                keys << QString::fromStdString(it.key());
            QCOMPARE(keys, orderKeys);

            // The total is checked against the integer sum and also against the cart's own
            // function, so the order and the cart page cannot drift apart.
            const std::int64_t total = cents(order["amount_total"].get<std::string>());
            QVERIFY2(total == generated.total, qPrintable(where));
            QVERIFY2(total == cart::totalAmount(lines, 2), qPrintable(where));

            std::int64_t paid = 0;
            for (std::size_t i = 0; i < generated.payments.size(); ++i) {
                const json::Json& amount = order["payment_ids"][i]["amount"];
                QVERIFY2(order["payment_method_id"][i] == order["payment_ids"][i], qPrintable(where));
                // An untouched field travels as the integer 0. A typed amount travels as a float
                // even when it was typed without decimals, and that includes a typed "0".
                if (generated.payments[i].amountTendered->empty()) {
                    QVERIFY2(amount.is_number_integer() && amount.get<int>() == 0, qPrintable(where));
                    continue;
                }
                QVERIFY2(amount.is_number_float(), qPrintable(where));
                paid += cents(json::toText(amount));
            }
            QVERIFY2(paid == cents(json::toText(order["amount_paid"])), qPrintable(where));
            // Paid less change must give the total exactly: 50.00 paid on 43.21 has to return
            // 6.79.
            QVERIFY2(paid - cents(json::toText(order["amount_return"])) == total, qPrintable(where));

            for (std::size_t i = 0; i < generated.lines.size(); ++i) {
                const GeneratedLine& line = generated.lines[i];
                const json::Json& sent = order["lines"][i];
                QVERIFY2(cents(json::toText(sent["price_subtotal"])) == lineCents(line.price, line),
                         qPrintable(where));
                QVERIFY2(cents(json::toText(sent["price_subtotal_incl"])) == lineCents(line.inclusive, line),
                         qPrintable(where));
                // The discount is taken from the price without tax and rounded by itself, so it
                // need not add up with the subtotal. A price of 0.04 with 12.5 % off gives 0.5 and
                // 3.5 cents, which round to 1 and 4, one cent more than the full price.
                const std::int64_t discountCents =
                    line.discountTenths < 0
                        ? 0
                        : halfAway(line.price * line.product.unit_count * line.discountTenths, 100000);
                QVERIFY2(cents(json::toText(sent["discountAmount"])) == discountCents, qPrintable(where));
                // An unset discount is sent as the integer 0, but a discount that is present is
                // sent as a float, even if its text is empty or not a number. max turns the -1 of
                // the empty text into 0, and rounding the tenths absorbs the binary error of a
                // value like 33.3.
                if (!line.product.discount)
                    QVERIFY2(sent["discount"].is_number_integer() && sent["discount"].get<int>() == 0,
                             qPrintable(where));
                else
                    QVERIFY2(sent["discount"].is_number_float() &&
                                 std::llround(sent["discount"].get<double>() * 10) ==
                                     std::max<std::int64_t>(line.discountTenths, 0),
                             qPrintable(where));
            }

            // Carts 0, 100, 200 and so on go further, 30 in all; each of them starts an outside
            // program to read the PDF.
            if (n % kThroughScreens != 0)
                continue;
            showOnCartPage(lines);
            // The page total ends with the bare figure after a colon and two spaces, whereas the
            // line amounts below start with the symbol. The total includes taxes and the line
            // amounts do not.
            QVERIFY2(page->totalText().endsWith(":  " + printed(order["amount_total"])), qPrintable(where));
            for (std::size_t i = 0; i < lines.size(); ++i) {
                QVERIFY2(CartLineModel::amountText(lines[i]) ==
                             "$" + printed(order["lines"][i]["price_subtotal"]),
                         qPrintable(where));
            }
            checkReceipt(order, generated.payments, where);
        }
    }

private:
    // The PDF's text and the printer's bytes carry every figure of the order as the body has it.
    void checkReceipt(const json::Json& order, const std::vector<Payment>& payments, const QString& where)
    {
        ReceiptInputs inputs;
        // The receipt is built from the order as read back from the body. Payments are passed
        // beside it because the names of the methods are not among the order's keys.
        inputs.order = Order::fromJson(order);
        inputs.methods = payments;
        inputs.currencySymbol = "$";
        inputs.decimals = 2;
        inputs.translate = english;
        const ReceiptContent content = buildReceiptContent(inputs);
        const QString pdf = pdfText(Invoice(content, receiptassets::logo()).buildPdf());
        // Latin-1 turns every byte into exactly one character, so the printer's control bytes
        // cannot break the decoding and the figures remain searchable.
        const QString printer = QString::fromLatin1(escPosReceipt(content, receiptassets::logo()));

        // The figures are escaped because their decimal point would otherwise match any character.
        QStringList figures{R"(TOTAL\s+\$)" + QRegularExpression::escape(printed(order["amount_total"])),
                            R"(Change\s+\$)" + QRegularExpression::escape(printed(order["amount_return"]))};
        for (std::size_t i = 0; i < payments.size(); ++i) {
            // Looks for a row for every method of the cart, with "0.00" for a field that was left
            // untouched.
            figures << QString::fromStdString(*payments[i].name) + R"(\s+\$)" +
                           QRegularExpression::escape(printed(order["payment_ids"][i]["amount"]));
        }
        std::int64_t discounts = 0;
        for (const json::Json& line : order["lines"]) {
            discounts += cents(json::toText(line["discountAmount"]));
            // A row of its own is looked for from 1 % upwards. A discount of 0.5 % gets no such
            // check but still counts in the sum.
            if (line["discount"].get<double>() >= 1) {
                figures << R"(Discount: \d+\.\d\d%\s+)" +
                               QRegularExpression::escape(printed(line["discountAmount"]));
            }
        }
        // The sum is looked for once it reaches a whole unit, 100 cents; smaller sums are not
        // checked.
        if (discounts >= 100)
            figures << R"(Discounts\s+\$)" +
                           QRegularExpression::escape(QString::fromStdString(centsText(discounts)));

        for (const QString& figure : figures) {
            // In the PDF the label and figure must have the line to themselves, so a longer row
            // that contains them does not count. The printer's bytes mix text with control codes,
            // so there a match may begin anywhere.
            const QRegularExpression line(R"((^|\n)\s*)" + figure + R"(\s*(\n|$))");
            QVERIFY2(line.match(pdf).hasMatch(),
                     qPrintable(where + "\nno " + figure + " in the PDF:\n" + pdf));
            QVERIFY2(QRegularExpression(figure).match(printer).hasMatch(),
                     qPrintable(where + "\nno " + figure + " in the printer's bytes"));
        }
    }
};

// Not the guiless form used by the other tests here, so an application object with GUI support
// exists while the page and the receipts are made.
QTEST_MAIN(TestGeneratedCarts)
#include "test_generated_carts.moc"
