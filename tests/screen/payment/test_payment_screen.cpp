#include <QQuickItem>
#include <QQuickStyle>
#include <QTest>

#include <memory>

#include "../app_scene.h"
#include "customWidgets/message_bar.h"
#include "customWidgets/navigator.h"
#include "sale_fixture.h"
#include "screens/cart/cart_pages.h"
#include "screens/common/translate.h"
#include "screens/shopSelectionDashboard/run_currency.h"

// The payment page over the running application, for a cart of 80.00 with a customer, driven by taps
// and typing as a cashier would.
class TestPaymentScreen : public QObject {
    Q_OBJECT

    std::unique_ptr<SaleFixture> fixture;
    std::unique_ptr<AppScene> scene;

    void openPayment()
    {
        scene = std::make_unique<AppScene>();
        QVERIFY(scene->start(fixture->dataDir.path(), 600, 900, "loginPage"));
        RunCurrency::instance().set(QStringLiteral("$"), QStringLiteral("before"));
        MessageBar::instance().hide();
        QVERIFY(scene->push("qrc:/VeltPos/Screens/paymentSelection/PaymentSelectionPage.qml",
                            "paymentSelectionPage"));
        QTRY_VERIFY(scene->shown("paymentMethod_2"));
    }

    QString text(const char* name) const { return textOf(scene->find(QString::fromLatin1(name))); }

    void typeAmount(int method, const QString& amount)
    {
        QQuickItem* field = scene->find(QStringLiteral("paymentAmount_%1").arg(method));
        QVERIFY(field && field->isVisible());
        field->forceActiveFocus();
        QTest::keyClick(scene->window.get(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(scene->window.get(), Qt::Key_Backspace);
        scene->type(amount);
    }

    void tick(int method) { scene->click(QStringLiteral("paymentMethodTitle_%1").arg(method)); }

    void expectRefusal(const char* key)
    {
        scene->click("makePaymentButton");
        QTRY_COMPARE(MessageBar::instance().text(), translate(QString::fromLatin1(key)));
        QCOMPARE(Navigator::instance().currentItem()->objectName(), QString("paymentSelectionPage"));
        MessageBar::instance().hide();
    }

private slots:
    void initTestCase() { QQuickStyle::setStyle(QStringLiteral("Material")); }
    void init() { fixture = std::make_unique<SaleFixture>(); }
    void cleanup()
    {
        scene.reset();
        fixture.reset();
    }

    void changeAndAmountsFollowTheTyping()
    {
        openPayment();
        QCOMPARE(text("paymentTotal"), QString("$80.00"));
        QCOMPARE(text("paymentBarTotal"), QString("$80.00"));
        QVERIFY(!scene->shown("paymentDetails_0"));

        tick(0);
        QTRY_VERIFY(scene->shown("paymentDetails_0"));
        typeAmount(0, "100");
        QTRY_COMPARE(text("paymentReturn"), QString("$20.00"));
        QCOMPARE(text("paymentPaid"), QString("$100.0"));
        QCOMPARE(text("paymentChange_0"), QString(" $ 20.00"));

        // Collapsing takes the amount away; expanding again starts empty, the symbol alone as change.
        tick(0);
        QTRY_VERIFY(!scene->shown("paymentDetails_0"));
        QCOMPARE(text("paymentPaid"), QString("$0.0"));
        tick(0);
        QTRY_VERIFY(scene->shown("paymentDetails_0"));
        QCOMPARE(text("paymentAmount_0"), QString());
        QCOMPARE(text("paymentChange_0"), QString(" $ "));

        // "Clear all" empties the amounts and keeps the ticks.
        tick(1);
        typeAmount(1, "30");
        QTRY_COMPARE(text("paymentChange_1"), QString(" $ 30.00"));
        scene->click("clearAllButton");
        QTRY_COMPARE(text("paymentPaid"), QString("$0.0"));
        QCOMPARE(text("paymentAmount_1"), QString());
        QVERIFY(scene->shown("paymentDetails_1"));
    }

    // A refusal's bar stands above the bottom bar, lets taps through, and leaves once its cause is
    // mended: "makePayment" stays in sight and pressable.
    void aRefusalNeverHidesMakePayment()
    {
        openPayment();
        QCOMPARE(darkTextsIn(currentHeader()), QStringList());
        scene->click("makePaymentButton");
        QTRY_COMPARE(MessageBar::instance().text(), translate("selectOnePaymentOption"));
        QQuickItem* bar = scene->find("messageBar");
        QQuickItem* button = scene->find("makePaymentButton");
        QTRY_VERIFY(bar->isVisible());
        const QRectF barArea = bar->mapRectToScene(QRectF(0, 0, bar->width(), bar->height()));
        const QRectF buttonArea = button->mapRectToScene(QRectF(0, 0, button->width(), button->height()));
        QVERIFY(!barArea.intersects(buttonArea));
        QVERIFY(!bar->acceptedMouseButtons() && bar->childItems().size() == 1);

        tick(0);
        QTRY_VERIFY(!MessageBar::instance().shown());
        QVERIFY(!bar->isVisible());

        scene->click("makePaymentButton");
        QTRY_COMPARE(MessageBar::instance().text(), translate("tenderedAmountLessThanAmt"));
        typeAmount(0, "80");
        QTRY_VERIFY(!MessageBar::instance().shown());
    }

    void refusalsComeInOrder()
    {
        openPayment();
        expectRefusal("selectOnePaymentOption");
        tick(1);
        expectRefusal("tenderedAmountLessThanAmt");
        typeAmount(1, "79.99");
        expectRefusal("tenderedAmountLessThanAmt");
        typeAmount(1, "80");

        // Leaving the customer selection without a choice leaves the sale without a customer.
        scene->click("paymentChangeCustomer");
        QVERIFY(AppScene::waitForPage("customerSelectionPage"));
        scene->click("customerBackButton");
        QVERIFY(AppScene::waitForPage("paymentSelectionPage"));
        QTRY_COMPARE(text("paymentCustomerName"), translate("customer"));
        expectRefusal("pleaseSelectCustomer");
    }

    // Cash 50 and Card 30 for 80.00: the order is made, the confirmation names it, and a new order
    // starts from a dashboard that nothing lies below.
    void paidSaleEndsOnTheConfirmation()
    {
        openPayment();
        tick(0);
        typeAmount(0, "50");
        tick(1);
        typeAmount(1, "30");
        QTRY_COMPARE(text("paymentPaid"), QString("$80.0"));
        QCOMPARE(text("paymentReturn"), QString("$0.00"));
        QCOMPARE(text("paymentChange_1"), QString(" $ 30.00"));

        scene->click("makePaymentButton");
        QVERIFY(AppScene::waitForPage("orderConfirmPage"));
        QCOMPARE(text("confirmCustomer"), translate("customer") + " : Ada Lovelace");
        QVERIFY2(text("confirmOrder").startsWith(translate("orderId") + ": kest 0007-012-"),
                 qPrintable(text("confirmOrder")));
        QCOMPARE(text("confirmCashier"), QString());
        QCOMPARE(fixture->server->state().recorder.orders().size(), std::size_t(1));
        QCOMPARE(CartCountNotifier::instance().count(), 0);

        scene->click("invoiceButton");
        QVERIFY(AppScene::waitForPage("invoicePrintPage"));
        QTRY_VERIFY(scene->shown("invoicePreview"));
        scene->click("invoiceBackButton");
        QVERIFY(AppScene::waitForPage("orderConfirmPage"));

        scene->click("newOrderButton");
        QVERIFY(AppScene::waitForPage("dashboardPage"));
        QCOMPARE(Navigator::instance().depth(), 1);
    }

    // With every line at 100 % off the total is 0: a ticked method without amount is enough.
    void zeroTotalNeedsNoAmount()
    {
        for (const ProductRef& line : CartCountNotifier::instance().products()) {
            line->discount = "100";
            CartCountNotifier::instance().updateCartProduct(line);
        }
        openPayment();
        QCOMPARE(text("paymentTotal"), QString("$0.00"));
        tick(2);
        scene->click("makePaymentButton");
        QVERIFY(AppScene::waitForPage("orderConfirmPage"));
    }
};

QTEST_MAIN(TestPaymentScreen)
#include "test_payment_screen.moc"
