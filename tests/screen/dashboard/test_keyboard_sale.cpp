#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickStyle>
#include <QTest>

#include <memory>

#include "../app_scene.h"
#include "customWidgets/message_bar.h"
#include "customWidgets/navigator.h"
#include "sale_fixture.h"
#include "sample_customers.h"
#include "screens/common/pages.h"
#include "screens/common/translate.h"
#include "state/cart_count_notifier.h"
#include "storage/database/my_database.h"

namespace {

constexpr const char* kScannedBarcode = "5901234123457";

Product catalogued(std::int64_t id, const char* name, const char* barcode)
{
    Product product;
    product.id = id;
    product.display_name = name;
    product.barcode = barcode;
    product.unit_price = "10.0";
    product.price_tax_inclusive = "11.5";
    product.unitTax = "0.15";
    product.uom_name = "Units";
    return product;
}

} // namespace

// A whole sale at the keyboard alone, on the 1280x720 dashboard with the cart beside the grid, against
// the demo back office; and a keyboard scanner that still scans between the cashier's keys.
class TestKeyboardSale : public QObject {
    Q_OBJECT

    std::unique_ptr<SaleFixture> fixture;
    std::unique_ptr<AppScene> scene;

    void openDashboard()
    {
        MySharedPref prefs;
        prefs.setIsLoggedIn();
        prefs.setConfigId(SaleFixture::kShop);
        scene = std::make_unique<AppScene>();
        QVERIFY(scene->start(fixture->dataDir.path(), 1280, 720, "shopSelectionPage"));
        CartCountNotifier::instance().removeList();
        MessageBar::instance().hide();
        QVERIFY(Navigator::instance().replace(Pages::Dashboard));
        waitForPage("dashboardPage");
        QTRY_VERIFY(scene->shown("cartLineList"));
    }

    static void waitForPage(const char* name) { QVERIFY2(AppScene::waitForPage(name), name); }

    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(scene->window.get(), key, modifiers);
    }

    // Keys of the number pad: digits, '.', and the mode keys '*', '-', '/'.
    void numberPad(const char* keys)
    {
        for (const char* c = keys; *c; ++c) {
            const Qt::Key key = *c >= '0' && *c <= '9' ? Qt::Key(Qt::Key_0 + (*c - '0'))
                                : *c == '.'            ? Qt::Key_Period
                                : *c == '*'            ? Qt::Key_Asterisk
                                : *c == '-'            ? Qt::Key_Minus
                                                       : Qt::Key_Slash;
            press(key, Qt::KeypadModifier);
        }
    }

    // A scanner's keys and Enter back to back, sent straight to the window so that rendering between
    // QTest's keys cannot split the burst.
    void scannerBurst(const QString& code)
    {
        const auto send = [&](int key, const QString& text) {
            QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
            QCoreApplication::sendEvent(scene->window.get(), &event);
        };
        for (const QChar digit : code)
            send(Qt::Key_0 + digit.digitValue(), QString(digit));
        send(Qt::Key_Return, QStringLiteral("\r"));
    }

    // A tooltip with `text` in the window's overlay.
    bool tooltipShown(const QString& text) const
    {
        for (QQuickItem* layer : scene->window->contentItem()->childItems())
            for (QQuickItem* popup : layer->inherits("QQuickOverlay") ? layer->childItems() : QList<QQuickItem*>())
                if (popup->isVisible() && popup->parent() && popup->parent()->inherits("QQuickToolTip") &&
                    popup->parent()->property("text").toString() == text)
                    return true;
        return false;
    }

    QString text(const char* name) const { return textOf(scene->find(QString::fromLatin1(name))); }

    static const Product& line(int index)
    {
        return *CartCountNotifier::instance().products().at(static_cast<std::size_t>(index));
    }

    static double quantity(int index) { return static_cast<double>(line(index).unit_count); }

    // The body of the one order the back office received.
    demo::Json receivedOrder() const
    {
        const auto requests = fixture->server->state().recorder.requestsJson()["requests"];
        for (const auto& request : requests)
            if (request["target"] == "/kestrun/pos/sync/orders")
                return demo::Json::parse(request["body"].get<std::string>())["orders"][0];
        return {};
    }

private slots:
    void initTestCase() { QQuickStyle::setStyle(QStringLiteral("Material")); }

    void init()
    {
        fixture = std::make_unique<SaleFixture>();
        std::vector<Product> products{catalogued(201, "Lemonade", "96385074"),
                                      catalogued(202, "Green Tea", kScannedBarcode)};
        MyDatabase::db().insertProducts(products).waitForFinished();
    }

    void cleanup()
    {
        scene.reset();
        fixture.reset();
    }

    void wholeSaleByKeys()
    {
        openDashboard();

        // The tooltip of the hovered customer button names its key, and holds back no key.
        QQuickItem* customerButton = scene->find("customerButton");
        // Hover is off on the offscreen platform.
        customerButton->setProperty("hoverEnabled", true);
        QTest::mouseMove(scene->window.get(),
                         customerButton->mapToScene(QPointF(customerButton->width() / 2, 10)).toPoint());
        QTRY_VERIFY(tooltipShown(translate("keyCustomer") + " (F3)"));

        // F1 shows the keys of the screen; Escape closes the help.
        press(Qt::Key_F1);
        QTRY_VERIFY(scene->shown("keyHelpList"));
        QCOMPARE(text("keyHelpTitle"), translate("keysHelpTitle"));
        QTRY_COMPARE(text("keyHelpKeys_3"), QString("F4"));
        QCOMPARE(text("keyHelpText_3"), translate("keyPayment"));
        press(Qt::Key_Escape);
        QTRY_VERIFY(!scene->shown("keyHelpList"));

        // Search, Down to the results, Enter adds; Escape back to the dashboard.
        press(Qt::Key_F2);
        waitForPage("searchPage");
        QTRY_VERIFY(scene->find("searchField")->hasActiveFocus());
        scene->type("lemo");
        QTRY_VERIFY(scene->shown("searchTile_0"));
        press(Qt::Key_Down);
        QTRY_VERIFY(scene->find("searchGrid")->hasActiveFocus());
        press(Qt::Key_Return);
        QTRY_COMPARE(CartCountNotifier::instance().count(), 1);
        QCOMPARE(line(0).id, std::optional<std::int64_t>(201));
        press(Qt::Key_Escape);
        waitForPage("dashboardPage");

        // The number pad: quantity 3, then 10 % off.
        numberPad("*3");
        QTRY_COMPARE(quantity(0), 3.0);
        numberPad("-10");
        QTRY_COMPARE(line(0).discount, std::optional<std::string>("10"));
        QCOMPARE(quantity(0), 3.0);

        // The customer: F3, F2 to search, Down to the first row found, Enter takes it.
        press(Qt::Key_F3);
        waitForPage("customerSelectionPage");
        QTRY_VERIFY(scene->shown("customerList"));
        press(Qt::Key_F2);
        QTRY_VERIFY(scene->shown("customerSearchField"));
        QTRY_VERIFY(scene->find("customerSearchField")->hasActiveFocus());
        scene->type("liam peeters");
        QTRY_COMPARE(scene->find("customerRow_0")->property("name").toString(), QString("Liam Peeters"));
        press(Qt::Key_Down);
        QTRY_VERIFY(scene->find("customerRow_0")->property("selected").toBool());
        press(Qt::Key_Return);
        waitForPage("dashboardPage");
        QTRY_VERIFY(CartCountNotifier::instance().hasCustomer());
        QCOMPARE(CartCountNotifier::instance().customerName(), QString("Liam Peeters"));
        const std::int64_t customerId = CartCountNotifier::instance().customer()->id.value();
        const QString total = text("cartTotal");

        // Payment: Enter pays nothing while nothing covers the total; F3 ticks and unticks the second
        // method, then ticks it again and takes 5 in its field; F10 gives the first what is still due;
        // Enter pays.
        press(Qt::Key_F4);
        waitForPage("paymentSelectionPage");
        QTRY_VERIFY(scene->shown("paymentMethod_1"));
        press(Qt::Key_Return);
        QCOMPARE(currentPageName(), QString("paymentSelectionPage"));
        press(Qt::Key_F3);
        QTRY_VERIFY(scene->find("paymentMethodTick_1")->property("checked").toBool());
        QTRY_VERIFY(scene->find("paymentAmount_1")->hasActiveFocus());
        press(Qt::Key_F3);
        QTRY_VERIFY(!scene->find("paymentMethodTick_1")->property("checked").toBool());
        press(Qt::Key_F3);
        QTRY_VERIFY(scene->find("paymentAmount_1")->hasActiveFocus());
        scene->type("5");
        press(Qt::Key_Return);
        QCOMPARE(currentPageName(), QString("paymentSelectionPage"));
        press(Qt::Key_F10);
        QTRY_VERIFY(scene->find("paymentMethodTick_0")->property("checked").toBool());
        QTRY_COMPARE(text("paymentPaid"), text("paymentTotal"));
        QVERIFY2(total.endsWith(text("paymentTotal").mid(1)), qPrintable(total + " / " + text("paymentTotal")));
        // A scan into the focused amount is no Enter to pay; F10 puts the amount due back.
        QTRY_VERIFY(scene->find("paymentAmount_0")->hasActiveFocus());
        scannerBurst(QStringLiteral("12345678"));
        QTRY_VERIFY(text("paymentAmount_0").contains("1234"));
        QCOMPARE(currentPageName(), QString("paymentSelectionPage"));
        press(Qt::Key_F10);
        QTRY_VERIFY(!text("paymentAmount_0").contains("1234"));
        QTRY_COMPARE(text("paymentPaid"), text("paymentTotal"));
        press(Qt::Key_Return);
        waitForPage("orderConfirmPage");

        QCOMPARE(fixture->server->state().recorder.orders().size(), std::size_t(1));
        const demo::Json order = receivedOrder();
        QVERIFY(!order.is_null());
        QCOMPARE(order["lines"].size(), std::size_t(1));
        QCOMPARE(order["lines"][0]["qty"].get<double>(), 3.0);
        QCOMPARE(order["lines"][0]["discount"].get<double>(), 10.0);
        QCOMPARE(order["partner_id"].get<std::int64_t>(), customerId);
        const auto& payments = order["payment_method_id"];
        QCOMPARE(payments.size(), std::size_t(2));
        QCOMPARE(payments[0]["payment_id"].get<int>(), 2);
        QCOMPARE(payments[0]["amount"].get<double>(), 5.0);
        QCOMPARE(payments[1]["payment_id"].get<int>(), 1);
        QCOMPARE(payments[0]["amount"].get<double>() + payments[1]["amount"].get<double>(),
                 order["amount_paid"].get<double>());
        QCOMPARE(order["amount_return"].get<double>(), 0.0);
        QCOMPARE(CartCountNotifier::instance().count(), 0);
    }

    // Between the cashier's keys a scanner burst still scans, and its digits never reach the keypad;
    // F5 holds the cart through its question, which Enter answers.
    void scannerStillScansAmongTheKeys()
    {
        openDashboard();
        numberPad("*");
        scannerBurst(QString::fromLatin1(kScannedBarcode));
        QTRY_COMPARE(CartCountNotifier::instance().count(), 1);
        QCOMPARE(line(0).id, std::optional<std::int64_t>(202));
        QCOMPARE(quantity(0), 1.0);
        scannerBurst(QString::fromLatin1(kScannedBarcode));
        QTRY_COMPARE(quantity(0), 2.0);
        numberPad("5");
        QTRY_COMPARE(quantity(0), 5.0);
        scannerBurst(QStringLiteral("96385074"));
        QTRY_COMPARE(CartCountNotifier::instance().count(), 2);
        QCOMPARE(quantity(0), 5.0);

        // Without a customer the hold is refused; with one, F5 asks and Enter holds.
        press(Qt::Key_F5);
        QTRY_COMPARE(MessageBar::instance().text(), translate("pleaseSelectCustomer"));
        MessageBar::instance().hide();
        CartCountNotifier::instance().setCustomer(sampleCustomer(41, "Ada Lovelace", "555-0101", "1 Byron Row"));
        press(Qt::Key_F5);
        QTRY_VERIFY(scene->shown("holdDialogYes"));
        press(Qt::Key_Return);
        QTRY_COMPARE(CartCountNotifier::instance().count(), 0);
    }

    // In the narrow form the cart is a page of its own: the number pad drives its keypad there, F4
    // refuses an empty cart from the dashboard, and Escape goes back.
    void cartPageOfItsOwn()
    {
        MySharedPref prefs;
        prefs.setIsLoggedIn();
        prefs.setConfigId(SaleFixture::kShop);
        scene = std::make_unique<AppScene>();
        QVERIFY(scene->start(fixture->dataDir.path(), 600, 900, "shopSelectionPage"));
        CartCountNotifier::instance().removeList();
        MessageBar::instance().hide();
        QVERIFY(Navigator::instance().replace(Pages::Dashboard));
        waitForPage("dashboardPage");

        press(Qt::Key_F4);
        QTRY_COMPARE(MessageBar::instance().text(), translate("emptyCart"));
        MessageBar::instance().hide();
        scannerBurst(QStringLiteral("96385074"));
        QTRY_COMPARE(CartCountNotifier::instance().count(), 1);

        QVERIFY(scene->push(Pages::Cart, "cartPage"));
        numberPad("*4");
        QTRY_COMPARE(quantity(0), 4.0);
        press(Qt::Key_F1);
        QTRY_VERIFY(scene->shown("keyHelpList"));
        press(Qt::Key_Escape);
        QTRY_VERIFY(!scene->shown("keyHelpList"));
        QCOMPARE(currentPageName(), QString("cartPage"));
        press(Qt::Key_Escape);
        waitForPage("dashboardPage");
    }
};

QTEST_MAIN(TestKeyboardSale)
#include "test_keyboard_sale.moc"
