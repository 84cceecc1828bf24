/*
 * Drives the opening and closing cash screens of the running application and checks both what they
 * show and which statements the fixture's server recorded. Before each test the fixture is made
 * and a login stored; start() then brings up the scene, and the test puts a page on the Navigator
 * with figures parsed from JSON or fetched from the server. Clicks and typing go through find(),
 * tap() and typeInto(), which wait for scene items, while popups are looked up as children of the
 * current page. The scene runs on the fixture's data folder, so the fixture is made first and
 * released last.
 */
#include <QQuickItem>
#include <QQuickStyle>
#include <QTest>

#include <memory>

#include "../app_scene.h"
#include "customWidgets/message_bar.h"
#include "customWidgets/navigator.h"
#include "models/common/json_fields.h"
#include "screens/balanceScreen/cash_close_data.h"
#include "screens/balanceScreen/cash_close_variant.h"
#include "screens/common/cash_open_variant.h"
#include "screens/common/pages.h"
#include "screens/login/login_key.h"
#include "session_fixture.h"
#include "state/run_currency.h"

namespace {

// Nothing is counted against 150 expected, hence the difference of -150. The opening 100 and the
// payments 50 are both above zero, so both lines appear on the page.
constexpr const char* kFigures = R"({"success": true,
  "payment_input": {"1": {"counted": 0.0, "difference": -150.0, "available_coins":
      [{"id": 4, "value": 50.0, "name": "50"}]}},
  "default_cash_details": {"name": "Cash", "amount": 150.0, "opening": 100.0, "payment_amount": 50.0},
  "other_payment_methods": [{"name": "Bank", "amount": 12.5}]})";

// There is no "payment_input", so the page gets neither a count nor coins, and the zero opening
// and payment amounts keep their lines hidden.
constexpr const char* kNoCountNoExtras = R"({"success": true,
  "default_cash_details": {"name": "Cash", "amount": 0.0, "opening": 0.0, "payment_amount": 0.0}})";

} // namespace

class TestCashScreens : public QObject {
    Q_OBJECT

    std::unique_ptr<SessionFixture> fixture;
    // Declared after the fixture, so that destroying the object also takes the scene down first.
    std::unique_ptr<AppScene> scene;

    // The name is looked up again on each call, which lets the waiting checks below notice an item
    // that appears later.
    QQuickItem* find(const char* name) const { return scene->find(QString::fromLatin1(name)); }

    void tap(const char* name)
    {
        // A failed wait returns from this helper before the click, with the item's name as the
        // message.
        QTRY_VERIFY2(shown(find(name)), name);
        scene->click(find(name));
    }

    void typeInto(const char* name, const QString& text)
    {
        tap(name);
        QTRY_VERIFY2(find(name)->hasActiveFocus(), name);
        // Ctrl+A selects the text already there so that typing replaces it: "150" over "0.0" gives
        // "150", not a mixture of the two.
        QTest::keyClick(scene->window.get(), Qt::Key_A, Qt::ControlModifier);
        scene->type(text);
    }

    // Popups of the current page with `state` true, by name: "opened" once the opening is over,
    // "visible" until the closing is over (while they take the taps meant for the page).
    static int popupsWhere(const char* name, const char* state)
    {
        // Counting instead of stopping at the first match lets a test tell one dialog from two of
        // the same name.
        int count = 0;
        for (QObject* popup :
             Navigator::instance().currentItem()->findChildren<QObject*>(QString::fromLatin1(name)))
            count += popup->property(state).toBool() ? 1 : 0;
        return count;
    }
    static int openPopups(const char* name) { return popupsWhere(name, "opened"); }
    static int shownPopups(const char* name) { return popupsWhere(name, "visible"); }

    void start()
    {
        scene = std::make_unique<AppScene>();
        QVERIFY(scene->start(fixture->dataDir.path(), 900, 800, "shopSelectionPage"));
        // The sign and its position are fixed here, before a cash page is made, because the tests
        // compare whole texts such as "$12.50".
        RunCurrency::instance().set(QStringLiteral("$"), QStringLiteral("before"));
    }

    void openClosing(const char* figures)
    {
        start();
        // The figures come straight from the given text, so a test chooses them freely without
        // asking the server for them.
        const CashClose cashClose = CashClose::fromJson(json::parse(figures));
        QVERIFY(Navigator::instance().push(Pages::ClosingBalance,
                                           {{QStringLiteral("cashClose"), QVariant::fromValue(cashClose)}}));
        QVERIFY(AppScene::waitForPage("closingBalancePage"));
    }

private slots:
    // Qt Quick Controls takes its style only before the first QML using it is loaded, so this runs
    // once ahead of all tests.
    void initTestCase() { QQuickStyle::setStyle(QStringLiteral("Material")); }

    void init()
    {
        fixture = std::make_unique<SessionFixture>();
        MySharedPref prefs;
        // The stored login and configuration are what let start() expect the shop list as the
        // first page instead of the login.
        prefs.setLoginKey(makeLoginKey("demo", "demo"));
        prefs.setIsLoggedIn();
        prefs.setConfigId(1);
    }

    void cleanup()
    {
        scene.reset();
        fixture.reset();
    }

    void closingWithEveryLine()
    {
        openClosing(kFigures);
        QVERIFY(shown(find("openingLine")));
        QVERIFY(shown(find("cashPaymentsLine")));
        QCOMPARE(textOf(find("openingLineMethod")), QStringLiteral("Opening"));
        QCOMPARE(textOf(find("cashPaymentsLineMethod")), QStringLiteral("Cash payments"));
        QCOMPARE(textOf(find("otherMethod_0Expected")), QStringLiteral("$12.50"));
        QCOMPARE(textOf(find("countedField")), QStringLiteral("0.0"));
        QCOMPARE(textOf(find("cashLineDifference")), QStringLiteral("$-150.00"));

        // The difference is counted minus expected and follows the typing: 0 - 150 shows $-150.00
        // before, 150 - 150 shows $0.00 after.
        typeInto("countedField", QStringLiteral("150"));
        QTRY_COMPARE(textOf(find("cashLineDifference")), QStringLiteral("$0.00"));
    }

    void closingWithoutCountOrExtras()
    {
        openClosing(kNoCountNoExtras);
        QVERIFY(!shown(find("openingLine")));
        QVERIFY(!shown(find("cashPaymentsLine")));
        // A missing count leaves the field empty, whereas a count of zero in the reply shows as
        // "0.0".
        QCOMPARE(textOf(find("countedField")), QString());
        tap("closingCountButton");
        // The button opens its dialog within the click or not at all; an opening dialog is visible at once.
        for (QObject* popup : Navigator::instance().currentItem()->findChildren<QObject*>("coinCountDialog"))
            QVERIFY(!popup->property("visible").toBool());
    }

    void closingTheSessionLandsOnTheShopList()
    {
        start();
        // waitFor runs the event loop until the coroutine ends. The optional has to be checked
        // before it is dereferenced below.
        const std::optional<CashClose> figures = QCoro::waitFor(getCashCloseData(1));
        QVERIFY(figures);
        QVERIFY(Navigator::instance().push(Pages::ClosingBalance,
                                           {{QStringLiteral("cashClose"), QVariant::fromValue(*figures)}}));
        QVERIFY(AppScene::waitForPage("closingBalancePage"));
        tap("closeSessionButton");
        tap("closeSessionQuestionYes");
        // The session's report stands over the shop list.
        QVERIFY(AppScene::waitForPage("sessionReportPage"));
        // Two pages are the shop list and the report: the closing page has left the stack, so
        // going back cannot return to a closed session.
        QCOMPARE(Navigator::instance().depth(), 2);
        QCOMPARE(fixture->server->state().recorder.cashStatements().size(), std::size_t(1));
        tap("reportBackButton");
        QVERIFY(AppScene::waitForPage("shopSelectionPage"));
    }

    void keepingTheSessionOpenSendsNothing()
    {
        openClosing(kFigures);
        tap("keepSessionOpenButton");
        QVERIFY(AppScene::waitForPage("shopSelectionPage"));
        QCOMPARE(Navigator::instance().depth(), 1);
        QCOMPARE(fixture->server->state().recorder.cashStatements().size(), std::size_t(0));
    }

    // The opening cash typed, then counted coin by coin: a confirmed count takes the amount's place, a
    // discarded one changes nothing, and "open session" sends the count.
    void openingCountedCoinByCoin()
    {
        start();
        // Set before the dashboard is made. A session opened successfully clears it again, as
        // oneOpeningDialog checks.
        MySharedPref().setAppOpened(true);
        // The dialog's rows follow this order: coinCount_0 is the 0.50 coin with id 4, coinCount_1
        // the 10 with id 9.
        const CashOpen cashOpen = CashOpen::fromJson(json::parse(R"({"success": true, "available_coins":
            [{"id": 4, "value": 0.5, "name": "0.50"}, {"id": 9, "value": 10.0, "name": "10"}]})"));
        QVERIFY(Navigator::instance().replace(Pages::Dashboard,
                                              {{QStringLiteral("cashOpen"), QVariant::fromValue(cashOpen)}}));
        QVERIFY(AppScene::waitForPage("dashboardPage"));
        QTRY_COMPARE(openPopups("openingBalanceDialog"), 1);

        typeInto("openingAmountField", QStringLiteral("12.5"));
        QTRY_COMPARE(textOf(find("openingAmountField")), QStringLiteral("12.5"));
        // "discard" clears the amount along with the count.
        tap("openingCountButton");
        QTRY_COMPARE(openPopups("coinCountDialog"), 1);
        typeInto("coinCount_0", QStringLiteral("9"));
        tap("coinDiscardButton");
        // Waits for "visible" to end, not just "opened", since a closing popup still takes the
        // taps meant for the field and button below.
        QTRY_COMPARE(shownPopups("coinCountDialog"), 0);
        QCOMPARE(textOf(find("openingAmountField")), QStringLiteral("0"));

        tap("openingCountButton");
        QTRY_COMPARE(openPopups("coinCountDialog"), 1);
        typeInto("coinCount_0", QStringLiteral("3"));
        typeInto("coinCount_1", QStringLiteral("2"));
        // 3 x 0.50 + 2 x 10 = 21.50. The 9 typed before the discard must not be part of it.
        QTRY_COMPARE(textOf(find("coinTotal")), QStringLiteral("Total $21.50"));
        tap("coinConfirmButton");
        QTRY_COMPARE(shownPopups("coinCountDialog"), 0);
        QTRY_COMPARE(textOf(find("openingAmountField")), QStringLiteral("21.5"));

        tap("openSessionButton");
        // A refused request keeps this dialog open, so once it is gone the statement has been
        // accepted and can be read.
        QTRY_COMPARE(shownPopups("openingBalanceDialog"), 0);
        const auto statements = fixture->server->state().recorder.cashStatements();
        QCOMPARE(statements.size(), std::size_t(1));
        // Comparing the dumped JSON also checks the type: a string would carry quotes. The coins
        // are keyed by id, not by row or value.
        QCOMPARE(statements[0]["body"]["openingcash"].dump(), std::string("21.5"));
        QCOMPARE(statements[0]["body"]["coins"].dump(), std::string(R"({"4":3,"9":2})"));
    }

    // However often a dashboard is made while the count is due, one dialog is open.
    void oneOpeningDialog()
    {
        start();
        MySharedPref().setAppOpened(true);
        CashOpen cashOpen = CashOpen::fromJson(json::parse(R"({"success": true, "available_coins": []})"));
        const QVariantMap properties{{QStringLiteral("cashOpen"), QVariant::fromValue(cashOpen)}};
        QVERIFY(Navigator::instance().replace(Pages::Dashboard, properties));
        QVERIFY(AppScene::waitForPage("dashboardPage"));
        QTRY_COMPARE(openPopups("openingBalanceDialog"), 1);
        // Kept because currentItem() will be the second dashboard after the push, while the first
        // one lives on beneath it.
        QObject* first = Navigator::instance().currentItem();

        QVERIFY(Navigator::instance().push(Pages::Dashboard, properties));
        // The dashboard asks for its dialog as soon as it is made, long before its entrance ends.
        QVERIFY(AppScene::waitForPage("dashboardPage"));
        for (QObject* popup : Navigator::instance().currentItem()->findChildren<QObject*>("openingBalanceDialog"))
            QVERIFY(!popup->property("visible").toBool());
        // Still one dialog object on the first dashboard, so the second request did not add
        // another there either.
        QCOMPARE(first->findChildren<QObject*>(QStringLiteral("openingBalanceDialog")).size(), 1);

        // Back on the first dashboard its dialog is there again; a refusal keeps it.
        Navigator::instance().pop();
        QVERIFY(AppScene::waitForPage("dashboardPage"));
        QTRY_COMPARE(openPopups("openingBalanceDialog"), 1);
        // The fault meets one request only: the second tap on "openSessionButton" below succeeds
        // without its being lifted.
        fixture->fail("setCashOpen", "refused");
        // Hidden first, so that a message shown afterwards can only come from the refusal.
        MessageBar::instance().hide();
        tap("openSessionButton");
        QTRY_VERIFY(MessageBar::instance().shown());
        // The indicator is gone once it is destroyed after its exit.
        QTRY_VERIFY(Navigator::instance()
                        .currentItem()
                        ->findChildren<QObject*>(QStringLiteral("progressDialog"))
                        .isEmpty());
        QCOMPARE(openPopups("openingBalanceDialog"), 1);
        QCOMPARE(fixture->server->state().recorder.cashStatements().size(), std::size_t(0));

        tap("openSessionButton");
        QTRY_COMPARE(shownPopups("openingBalanceDialog"), 0);
        QVERIFY(!MySharedPref().getAppOpened());
    }
};

// The Q_OBJECT class is defined in this .cpp, so its moc output has to be included after it.
QTEST_MAIN(TestCashScreens)
#include "test_cash_screens.moc"
