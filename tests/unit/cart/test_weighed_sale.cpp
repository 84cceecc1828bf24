/*
 * Follows one sale through the program and checks at each stage that a decimal quantity and a
 * whole one keep their value and their form. Keys typed on the cart page change the lines of the
 * shared cart; copies of these go into the upload body, which is turned into text, parsed, made
 * into a stored order and printed as a receipt. The tests depend on their order: the restart test
 * reads the cart that the sale test leaves in the folder.
 */
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "models/order/order_builder.h"
#include "screens/cart/cart_line_model.h"
#include "screens/cart/cart_page_state.h"
#include "screens/printing/receipt_content.h"
#include "state/cart_count_notifier.h"
#include "state/run_currency.h"
#include "storage/database/my_database.h"

namespace {

// Both prices are the same and the tax is 0, so each amount below is simply quantity x price.
ProductRef product(std::int64_t id, const char* name, const char* unit, const char* price)
{
    auto product = std::make_shared<Product>();
    product->id = id;
    product->display_name = name;
    product->uom_name = unit;
    product->unit_price = price;
    product->price_tax_inclusive = price;
    product->unitTax = "0";
    return product;
}

} // namespace

// A sale of 0.350 kg of apples at 12.90/kg and one loaf: the cart page, the order's body, the
// stored order, the receipt, and the cart read again after a restart.
class TestWeighedSale : public QObject {
    Q_OBJECT

    QTemporaryDir folder;
    // Declared before the cart, which is built on it: members are destroyed in reverse order, so
    // the cart goes first, then the database, then the folder.
    std::unique_ptr<MyDatabase> database;
    std::unique_ptr<CartCountNotifier> cart;

    // Builds both objects on the same folder. A caller that already has a cart must reset it
    // first, or the old database would be destroyed while that cart still refers to it.
    void open()
    {
        database = std::make_unique<MyDatabase>(folder.path());
        cart = std::make_unique<CartCountNotifier>(*database);
        // The lines are loaded in the background, so the tests must not use the cart before this.
        QTRY_VERIFY(cart->loaded());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(folder.isValid());
        // Shared by the whole program and set before any amount is shown: symbol in front, two
        // decimals, so 702 minor units are $7.02.
        RunCurrency::instance().set(QStringLiteral("$"), QStringLiteral("before"), 2);
        open();
    }

    void aWeighedLineAndAUnitLine()
    {
        CartPageState page(*cart);
        QVERIFY(cart->addToCart(product(1, "Apples", "kg", "12.90"), false));
        page.selectLine(0);
        // Types 0.350 over the quantity the line was added with; the last 0 does not change the
        // value 0.35.
        for (const int key : {0, cart::Keypad::pointKey, 3, 5, 0})
            page.setKeyboardValue(key);
        QVERIFY(cart->addToCart(product(2, "Bread", "Units", "2.50"), false));
        // The point means nothing to a product sold by the piece.
        page.selectLine(1);
        page.setKeyboardValue(cart::Keypad::pointKey);

        const std::vector<ProductRef>& lines = cart->products();
        QCOMPARE(lines[0]->unit_count, 0.35);
        QCOMPARE(lines[1]->unit_count, 1.0);
        QCOMPARE(CartLineModel::quantityText(*lines[0]), QStringLiteral("0.350 kg * 12.90/kg"));
        QCOMPARE(CartLineModel::quantityText(*lines[1]), QStringLiteral("1 * 2.50/Units"));
        // 0.35 x 12.90 is 4.515: one rounding per line gives 4.52.
        QCOMPARE(CartLineModel::amountText(*lines[0]), QStringLiteral("$4.52"));
        // 452 + 250: the sum of the rounded lines.
        QCOMPARE(cart->totalMinor(), money::Minor(702));
        QVERIFY(page.totalText().endsWith(QStringLiteral("7.02")));

        std::vector<Product> sold;
        for (const ProductRef& line : lines)
            sold.push_back(*line);
        Payment cash;
        cash.id = 1;
        cash.name = "Cash";
        cash.type = "cash";
        cash.amountTendered = "10";
        orderbuild::OrderContext context;
        context.reference = "R1";
        const OrderUploadBody upload = orderbuild::buildUploadBody(sold, {cash}, std::nullopt, context);
        // Goes through text and back, so the checks below see the number types that the sent JSON
        // really has.
        const json::Json body = json::parse(json::toText(upload.toJson()));
        const json::Json& order = body["orders"][0];
        QVERIFY(order["lines"][0]["qty"].is_number_float());
        QCOMPARE(order["lines"][0]["qty"].get<double>(), 0.35);
        QCOMPARE(QString::fromStdString(json::toText(order["lines"][0]["qty"])), QStringLiteral("0.35"));
        // A whole quantity is written as 1 and not 1.0, while the weighed one stays a decimal
        // number.
        QVERIFY(order["lines"][1]["qty"].is_number_integer());
        QCOMPARE(order["lines"][1]["qty"].get<int>(), 1);
        QCOMPARE(order["lines"][0]["price_subtotal_incl"].get<double>(), 4.52);
        QCOMPARE(order["lines"][1]["price_subtotal_incl"].get<double>(), 2.5);
        QCOMPARE(order["amount_total"].get<std::string>(), std::string("7.02"));
        // 10 tendered less 7.02. The change is a number, whereas the total above is a text.
        QCOMPARE(order["amount_return"].get<double>(), 2.98);

        // The stored order keeps the quantity, and the receipt prints it with three decimals.
        const OrderModel stored = orderModelFromUploadBody(body);
        const Order& header = stored.orders->front();
        QCOMPARE(header.lines->front().qty.value(), 0.35);
        QCOMPARE(QString::fromStdString(json::toText(stored.toJson()["orders"][0]["lines"][1]["qty"])),
                 QStringLiteral("1"));
        ReceiptInputs inputs;
        inputs.order = header;
        inputs.methods = {cash};
        inputs.currencySymbol = "$";
        // Gives each key back unchanged, so the receipt needs no translations.
        inputs.translate = [](const QString& key) { return key; };
        const ReceiptContent receipt = buildReceiptContent(inputs);
        QCOMPARE(receipt.items.at(0).name, QStringLiteral("0.350 x Apples"));
        QCOMPARE(receipt.items.at(0).price, QStringLiteral("$12.90"));
        // A single piece is printed without a quantity, unlike the weighed line.
        QCOMPARE(receipt.items.at(1).name, QStringLiteral("Bread"));
        QVERIFY(receipt.total.right.endsWith(QStringLiteral("$7.02")));
    }

    // The cart table keeps the decimal quantity (as REAL in its INTEGER column) and the whole one.
    void theCartSurvivesARestart()
    {
        // The cart goes before the database it refers to. With both gone, open() can only find the
        // lines in the folder.
        cart.reset();
        database.reset();
        open();
        // Taken after open(), because the earlier list of lines was destroyed with the old cart.
        const std::vector<ProductRef>& lines = cart->products();
        QCOMPARE(int(lines.size()), 2);
        // SQLite turns a number in an INTEGER column into an integer only if nothing is lost, so
        // 0.35 stays as it is.
        QCOMPARE(lines[0]->unit_count, 0.35);
        QCOMPARE(lines[1]->unit_count, 1.0);
        QCOMPARE(CartLineModel::quantityText(*lines[0]), QStringLiteral("0.350 kg * 12.90/kg"));
        QCOMPARE(cart->totalMinor(), money::Minor(702));
    }
};

QTEST_GUILESS_MAIN(TestWeighedSale)
#include "test_weighed_sale.moc"
