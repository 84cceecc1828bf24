/*
 * Runs the cart page's state against a real database and checks what taps and keys do to the
 * lines, texts, icons and sizes. init() builds a fresh chain for each test and data row: a
 * temporary folder, the database in it, the cart over the database and the page over the cart;
 * cleanup() takes it down in reverse. Tests of edits act through the page, then check both the
 * cart's products in memory and the rows savedLines() reads back. RunCurrency and MessageBar are
 * shared by the whole process, so init() puts them back to a known state.
 */
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>
#include <string>

#include "customWidgets/message_bar.h"
#include "screens/cart/cart_line_model.h"
#include "screens/cart/cart_page_state.h"
#include "screens/common/translate.h"
#include "state/cart_count_notifier.h"
#include "state/customer_text.h"
#include "state/run_currency.h"
#include "storage/database/my_database.h"

namespace {

// The defaults agree with each other: 10 net at a rate of 0.15 is 11.5 inclusive. Being an
// aggregate, it lets a test write {1, 3} for id 1 and quantity 3. The price and rate texts are
// unowned pointers, so they must stay valid until makeLine() has run.
struct LineFixture {
    std::int64_t id;
    std::int64_t quantity;
    const char* unitPrice = "10";
    const char* inclusive = "11.5";
    const char* rate = "0.15";
    std::optional<std::string> discount = std::nullopt;
};

ProductRef makeLine(const LineFixture& fixture)
{
    auto line = std::make_shared<Product>();
    line->id = fixture.id;
    line->display_name = "Product " + std::to_string(fixture.id);
    line->unit_count = fixture.quantity;
    line->unit_price = fixture.unitPrice;
    line->price_tax_inclusive = fixture.inclusive;
    line->unitTax = fixture.rate;
    line->uom_name = "Units";
    line->discount = fixture.discount;
    return line;
}

} // namespace

// The cart page's state over a cart of its own on a real database file: every edit must reach the
// `cart` table as well as the lines.
class TestCartPageState : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> folder;
    // Each of these is built from the one above it. Members are destroyed in reverse order of
    // declaration, so keep this order even though cleanup() also resets them by hand.
    std::unique_ptr<MyDatabase> database;
    std::unique_ptr<CartCountNotifier> cart;
    std::unique_ptr<CartPageState> page;

    // Lines already in the cart, with the first one selected as on a page opened over them.
    void fill(std::initializer_list<LineFixture> fixtures)
    {
        for (const LineFixture& fixture : fixtures)
            cart->addToCart(makeLine(fixture), true);
        // Selecting after the adds puts the selection on row 0 whatever the adds did to it, and
        // makes the next key replace instead of append.
        page->selectLine(0);
    }

    // The table as a later read sees it.
    std::vector<Product> savedLines() const
    {
        // The read is asynchronous, so it is waited for here. Going through the database and not
        // the cart is what shows that an edit was really stored.
        auto rows = database->getCartProducts();
        rows.waitForFinished();
        return rows.result();
    }

    // at() throws if the row is missing, so a lost row can't be read as a stray quantity. Each
    // call reads the whole table again.
    std::int64_t savedQuantity(std::size_t row) const { return savedLines().at(row).unit_count; }

    void press(const QString& keys)
    {
        // "5 del" becomes setKeyboardValue(5) and then onDelButtonClicked(). The point travels as
        // -1. toInt() gives 0 for text it can't read, so a misspelt key here would act as the
        // digit 0.
        for (const QString& key : keys.split(' ', Qt::SkipEmptyParts)) {
            if (key == "del")
                page->onDelButtonClicked();
            else if (key == ".")
                page->setKeyboardValue(-1);
            else
                page->setKeyboardValue(key.toInt());
        }
    }

    QString lineRole(int row, CartLineModel::Role role) const
    {
        // A role without a value turns into an empty string, which is how the tests see a line
        // that has no discount text.
        return page->lines()->data(page->lines()->index(row), role).toString();
    }

private slots:
    void init()
    {
        folder = std::make_unique<QTemporaryDir>();
        QVERIFY(folder->isValid());
        database = std::make_unique<MyDatabase>(folder->path());
        cart = std::make_unique<CartCountNotifier>(*database);
        // QTRY_VERIFY keeps the event loop running while it polls, so the cart can finish loading.
        // The page is built only once the cart reports itself loaded.
        QTRY_VERIFY(cart->loaded());
        page = std::make_unique<CartPageState>(*cart);
        // lineTexts() moves the symbol behind the amount and paymentRefusals() leaves a message
        // showing. Without these two resets the outcome of a test would depend on which one ran
        // before it.
        RunCurrency::instance().set(QStringLiteral("$"), QStringLiteral("before"));
        MessageBar::instance().hide();
    }

    void cleanup()
    {
        // Users go before what they use: the page, then the cart, then the database. The folder is
        // last because QTemporaryDir deletes its directory when destroyed, and the database file
        // lies inside it.
        page.reset();
        cart.reset();
        database.reset();
        folder.reset();
    }

    // Add A, press 2, add B, press 5: each key edits the line just added, and starts afresh there.
    void newLineIsSelectedAndStartsAFreshEntry()
    {
        // Starting from 7 tells replacing from appending: the key 2 must give 2, where an appended
        // digit would give 72.
        cart->addToCart(makeLine({1, 7}), false);
        QCOMPARE(page->selectedIndex(), 0);
        press("2");
        cart->addToCart(makeLine({2, 7}), false);
        QCOMPARE(page->selectedIndex(), 1);
        press("5");
        QCOMPARE(cart->products()[0]->unit_count, std::int64_t(2));
        QCOMPARE(cart->products()[1]->unit_count, std::int64_t(5));
        QCOMPARE(savedQuantity(0), std::int64_t(2));
        QCOMPARE(savedQuantity(1), std::int64_t(5));
        // Another unit of an existing line leaves the selection where it is.
        cart->addToCart(cart->products()[0], false);
        // The add passed the very record that is already row 0, so no new row appears and row 1
        // stays selected.
        QCOMPARE(page->selectedIndex(), 1);
        // The point is no quantity key.
        press(".");
        QCOMPARE(cart->products()[1]->unit_count, std::int64_t(5));
    }

    // A tap on a line (even the selected one) or a mode key makes the next key replace.
    void tapAndModeStartAFreshEntry_data()
    {
        // In keys, "@1" taps row 1, "qty", "price" and "disc" choose the mode, and the rest goes
        // to press(). The other columns describe row 0 afterwards; an empty discount stands for
        // none set.
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("quantity");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("discount");
        QTest::newRow("digits append") << "1 2" << 12 << "10" << "";
        // 5 replaces the 1, the taps go away and come back, and 2 then replaces the 5. Without the
        // fresh entry the quantity would be 52.
        QTest::newRow("tap another line") << "5 @1 @0 2" << 2 << "10" << "";
        QTest::newRow("tap the same line") << "5 @0 2" << 2 << "10" << "";
        QTest::newRow("mode away and back") << "5 price qty 3" << 3 << "10" << "";
        // The mode outlives the tap: 1 2 makes the price 12, and after the tap 7 replaces it as a
        // price while the quantity stays 1.
        QTest::newRow("price after a tap") << "price 1 2 @0 7" << 1 << "7" << "";
        // Pressing the mode key that is already active also starts afresh: 15 becomes 4, not 154.
        QTest::newRow("same mode key again") << "disc 1 5 disc 4" << 1 << "10" << "4";
        QTest::newRow("delete after a tap") << "5 @0 del" << 0 << "10" << "";
    }

    void tapAndModeStartAFreshEntry()
    {
        QFETCH(QString, keys);
        // Row 1 holds 4 and must still hold 4 at the end, even in the case that taps it, since no
        // digit is typed while it is selected.
        fill({{1, 1}, {2, 4}});
        for (const QString& key : keys.split(' ')) {
            if (key.startsWith('@'))
                page->selectLine(key.mid(1).toInt());
            else if (key == "qty" || key == "price" || key == "disc")
                page->setActionValue(key == "qty" ? 0 : key == "price" ? 1 : 2);
            else
                press(key);
        }
        const Product& line = *cart->products()[0];
        QTEST(static_cast<int>(line.unit_count), "quantity");
        QTEST(QString::fromStdString(line.unit_price.value_or("")), "price");
        QTEST(QString::fromStdString(line.discount.value_or("")), "discount");
        QCOMPARE(cart->products()[1]->unit_count, std::int64_t(4));
    }

    void deleteZeroesThenRemoves()
    {
        // A quantity of two digits shows that delete clears the whole number: 52 goes to 0, not to
        // 5.
        fill({{1, 52}, {2, 7}});
        press("del");
        QCOMPARE(cart->products()[0]->unit_count, std::int64_t(0));
        QCOMPARE(savedQuantity(0), std::int64_t(0));
        press("del");
        QCOMPARE(cart->count(), 1);
        // Row 0 is now the second product. The selected index did not move, so it designates this
        // line, and the key 3 below turns its 7 into 3.
        QCOMPARE(cart->products()[0]->id, std::optional<std::int64_t>(2));
        const auto saved = savedLines();
        QCOMPARE(saved.size(), std::size_t(1));
        QCOMPARE(saved[0].id, std::optional<std::int64_t>(2));
        // The removal set the quantity's first-key flag again: the next digit replaces.
        press("3");
        QCOMPARE(cart->products()[0]->unit_count, std::int64_t(3));
    }

    void keysWithoutADesignatedLineDoNothing()
    {
        // With no lines at all, keys in quantity mode and then in price mode must neither fail nor
        // create a line.
        press("5 del");
        page->setActionValue(1);
        press("2 del");
        QCOMPARE(cart->count(), 0);

        fill({{1, 3}});
        // Row 1 is one past the only line, so no line is designated. Price mode is still on from
        // above, which is why the checks look at the price: a key that got through would have
        // changed the 10.
        page->selectLine(1);
        press("7 del");
        QCOMPARE(cart->products()[0]->unit_price, std::optional<std::string>("10"));
        QCOMPARE(savedLines().at(0).unit_price, std::optional<std::string>("10"));
    }

    void priceModeWritesBothPrices()
    {
        fill({{1, 3}});
        page->setActionValue(1);
        QCOMPARE(page->mode(), 1);
        // The keys make 20. The inclusive price follows from the line's rate, 20 x 1.15 = 23.0,
        // and the total is counted from it: 3 x 23 = 69.00.
        press("2 0");
        const Product saved = savedLines().at(0);
        QCOMPARE(saved.unit_price, std::optional<std::string>("20"));
        QCOMPARE(saved.price_tax_inclusive, std::optional<std::string>("23.0"));
        QCOMPARE(page->totalText(), translate("total") + ":  69.00");
    }

    void discountModeReachesTheTable()
    {
        fill({{1, 3}});
        page->setActionValue(2);
        press("1 0");
        QCOMPARE(savedLines().at(0).discount, std::optional<std::string>("10"));
        QCOMPARE(lineRole(0, CartLineModel::DiscountTextRole), QString("with 10%"));
        // The line's amount uses the price without tax: 3 x 10 less 10 % is 27.00, although the
        // inclusive price is 11.5.
        QCOMPARE(lineRole(0, CartLineModel::AmountTextRole), QString("$27.00"));
    }

    void lineTexts_data()
    {
        QTest::addColumn<QString>("position");
        QTest::addColumn<bool>("withDiscount");
        QTest::addColumn<bool>("withUnit");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QString>("amount");

        // The symbol's position affects the amount alone; the quantity text carries the bare price
        // in all three rows.
        QTest::newRow("symbol before") << "before" << true << true << "3 * 10/Units"
                                       << "with 10%"
                                       << "$27.00";
        QTest::newRow("symbol after") << "after" << true << true << "3 * 10/Units"
                                      << "with 10%"
                                      << "27.00$";
        QTest::newRow("no discount, no unit") << "before" << false << false << "3 * 10"
                                              << ""
                                              << "$30.00";
    }

    void lineTexts()
    {
        QFETCH(QString, position);
        QFETCH(bool, withDiscount);
        QFETCH(bool, withUnit);
        RunCurrency::instance().set(QStringLiteral("$"), position);
        ProductRef line =
            makeLine({1, 3, "10", "11.5", "0.15", withDiscount ? "10" : std::optional<std::string>()});
        // The unit is removed before the line enters the cart; its "/Units" part must then vanish
        // together with the slash.
        if (!withUnit)
            line->uom_name.reset();
        cart->addToCart(line, true);

        QCOMPARE(lineRole(0, CartLineModel::NameRole), QString("Product 1"));
        QTEST(lineRole(0, CartLineModel::QuantityTextRole), "quantity");
        QTEST(lineRole(0, CartLineModel::DiscountTextRole), "discount");
        QTEST(lineRole(0, CartLineModel::AmountTextRole), "amount");
    }

    void totalAndTaxes_data()
    {
        // Total and taxes both come after the discount: 34.5 - 3.45 = 31.05, and 3 x 1.5 = 4.5
        // less 0.45 = 4.05. The second row keeps the rate of 0.15, so it is the equal prices that
        // bring the taxes to zero.
        QTest::addColumn<QString>("inclusive");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("taxes");
        QTest::addColumn<bool>("showTaxes");

        // The worked example: 3 x 11.5 less 10 %, taxes 4.5 less 10 %.
        QTest::newRow("taxed") << "11.5"
                               << "31.05"
                               << "4.05" << true;
        // Identical price texts carry no tax whatever the rate.
        QTest::newRow("tax free") << "10"
                                  << "27.00"
                                  << "0.00" << false;
    }

    void totalAndTaxes()
    {
        QFETCH(QString, inclusive);
        QFETCH(bool, showTaxes);
        // The fixture stores a bare pointer, so the text needs a named owner that lives past the
        // fill() call.
        const std::string inclusiveText = inclusive.toStdString();
        fill({{1, 3, "10", inclusiveText.c_str(), "0.15", "10"}});
        QFETCH(QString, total);
        QFETCH(QString, taxes);
        QCOMPARE(page->totalText(), translate("total") + ":  " + total);
        QCOMPARE(page->taxesText(), translate("taxes") + ": " + taxes);
        QCOMPARE(page->showTaxes(), showTaxes);
    }

    void emptyCartShowsZeroWithoutTaxes()
    {
        QCOMPARE(page->totalText(), translate("total") + ":  0.00");
        QVERIFY(!page->showTaxes());
        QVERIFY(!page->showHoldIcon());
        QVERIFY(page->showScanIcon());
    }

    void iconsFollowSelectionAndLines()
    {
        // The spy is made before fill(), otherwise the signals sent by the adds would be missed.
        QSignalSpy cartChanged(page.get(), &CartPageState::cartChanged);
        fill({{1, 3}, {2, 1}});
        QVERIFY(!cartChanged.isEmpty());
        QVERIFY(page->showHoldIcon());
        page->selectLine(1);
        QVERIFY(!page->showScanIcon());
        // The selection stays where it was when lines go.
        cart->removeFromCart(cart->products()[1]);
        // The index now points past the last line, the same state in which keys do nothing. The
        // scan icon comes back only when row 0 is selected.
        QCOMPARE(page->selectedIndex(), 1);
        QVERIFY(!page->showScanIcon());
        page->selectLine(0);
        QVERIFY(page->showScanIcon());
    }

    void paymentRefusals_data()
    {
        QTest::addColumn<bool>("withLines");
        QTest::addColumn<bool>("withCustomer");
        QTest::addColumn<QString>("message");

        // Here both the lines and the customer are missing, and the cart is reported: the check
        // for lines comes before the one for a customer.
        QTest::newRow("empty cart") << false << false << "emptyCart";
        QTest::newRow("empty cart with customer") << false << true << "emptyCart";
        QTest::newRow("no customer") << true << false << "pleaseSelectCustomer";
    }

    void paymentRefusals()
    {
        QFETCH(bool, withLines);
        QFETCH(bool, withCustomer);
        QFETCH(QString, message);
        if (withLines)
            fill({{1, 3}});
        if (withCustomer) {
            Customer customer;
            customer.name = "Ada";
            cart->setCustomer(customer);
        }
        page->onPaymentButtonClicked();
        QVERIFY(MessageBar::instance().shown());
        QCOMPARE(MessageBar::instance().kind(), MessageBar::Kind::Error);
        QCOMPARE(MessageBar::instance().text(), translate(message));
    }

    void customerText()
    {
        QCOMPARE(page->customerText(), translate("customer"));
        Customer customer;
        customer.name = "Ada Lovelace";
        cart->setCustomer(customer);
        QCOMPARE(page->customerText(), QString("Ada Lovelace"));
    }

    void customerTravelsAsJsonText()
    {
        Customer customer;
        customer.id = 7;
        customer.name = "Ada";
        // Id and name must survive the way to text and back. A null variant, an empty text and
        // text that is not JSON give no customer instead of a blank one.
        const auto back = customertext::read(customertext::write(customer));
        QVERIFY(back);
        QCOMPARE(back->id, std::optional<std::int64_t>(7));
        QCOMPARE(back->name, std::optional<std::string>("Ada"));
        QVERIFY(!customertext::read(QVariant()));
        QVERIFY(!customertext::read(QString()));
        QVERIFY(!customertext::read(QString("not json")));
    }

    void formAndSizes_data()
    {
        QTest::addColumn<QList<QSize>>("windows");
        QTest::addColumn<bool>("tablet");
        QTest::addColumn<double>("cartWidth");

        QTest::newRow("tablet") << QList<QSize>{{1200, 800}} << true << 1200 / 2.3;
        // The same width as the tablet row, but 600 high: the cart then takes the whole 1200
        // instead of 1200 / 2.3, about 521.7.
        QTest::newRow("not high enough") << QList<QSize>{{1200, 600}} << false << 1200.0;
        QTest::newRow("portrait") << QList<QSize>{{600, 1000}} << false << 600.0;
        // Once drawn in portrait form the page keeps it; the width still follows the window.
        QTest::newRow("portrait, then tablet")
            << QList<QSize>{{600, 1000}, {1200, 800}} << false << 1200 / 2.3;
        // A window of no size yet decides nothing.
        QTest::newRow("no size, then tablet") << QList<QSize>{{0, 0}, {1200, 800}} << true << 1200 / 2.3;
    }

    void formAndSizes()
    {
        QFETCH(QList<QSize>, windows);
        QFETCH(double, cartWidth);
        for (const QSize& window : windows) {
            // Width and height arrive separately, so the page passes through mixed sizes. In the
            // last row it sees 1200 x 0 between the two windows and must not settle its form
            // there, or it would keep the wrong one.
            page->setWindowWidth(window.width());
            page->setWindowHeight(window.height());
        }
        QTEST(page->tabletForm(), "tablet");
        QCOMPARE(page->cartWidth(), cartWidth);
        const double height = windows.last().height();
        QCOMPARE(page->keypadHeight(), height / 3);
        // The shares fit together: three number keys at 1/6 plus an action key and a side button
        // at 1/4 make the full cart width. In height, two side buttons or four keys make one
        // keypad.
        QCOMPARE(page->sideButtonWidth(), cartWidth / 4);
        QCOMPARE(page->sideButtonHeight(), height / 6);
        QCOMPARE(page->numberKeyWidth(), cartWidth / 6);
        QCOMPARE(page->actionKeyWidth(), cartWidth / 4);
        QCOMPARE(page->keyHeight(), height / 12);
    }

    void lineModelFollowsTheCart()
    {
        CartLineModel* lines = page->lines();
        QSignalSpy reset(lines, &QAbstractItemModel::modelReset);
        QSignalSpy updated(lines, &QAbstractItemModel::dataChanged);
        fill({{1, 3}, {2, 4}});
        QCOMPARE(lines->rowCount(), 2);
        // One reset for each line added; selecting row 0 at the end of fill() adds none.
        QCOMPARE(reset.count(), 2);

        // An edit of the same lines updates the rows in place.
        press("8");
        // Still 2, so a view keeps its rows and its place while digits are typed.
        QCOMPARE(reset.count(), 2);
        QVERIFY(!updated.isEmpty());
        QCOMPARE(lineRole(0, CartLineModel::QuantityTextRole), QString("8 * 10/Units"));

        QVERIFY(lines->data(lines->index(0), CartLineModel::SelectedRole).toBool());
        page->selectLine(1);
        QVERIFY(!lines->data(lines->index(0), CartLineModel::SelectedRole).toBool());
        QVERIFY(lines->data(lines->index(1), CartLineModel::SelectedRole).toBool());

        // After the removal row 0 must show the product that was in row 1.
        cart->removeFromCart(cart->products()[0]);
        QCOMPARE(lines->rowCount(), 1);
        QCOMPARE(lineRole(0, CartLineModel::NameRole), QString("Product 2"));
    }
};

// QTEST_MAIN supplies the application object and event loop that the waits and signals rely on.
// The class with Q_OBJECT is defined in this .cpp, so its moc output has to be included after it.
QTEST_MAIN(TestCartPageState)
#include "test_cart_page_state.moc"
