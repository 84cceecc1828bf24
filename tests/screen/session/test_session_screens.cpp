#include <QQuickItem>
#include <QQuickStyle>
#include <QTest>

#include <memory>

#include <sqlite3.h>

#include "../app_scene.h"
#include "customWidgets/message_bar.h"
#include "customWidgets/navigator.h"
#include "customWidgets/tr.h"
#include "screens/login/login_key.h"
#include "screens/common/background_work.h"
#include "session_fixture.h"
#include "state/category_provider.h"
#include "storage/database/my_database.h"

// The real screens offscreen, from the first start to an opened shop, against the demo back office.
class TestSessionScreens : public QObject {
    Q_OBJECT

    std::unique_ptr<SessionFixture> fixture;
    std::unique_ptr<AppScene> scene;

    void start(int width, int height)
    {
        scene = std::make_unique<AppScene>();
        QVERIFY(scene->start(fixture->dataDir.path(), width, height, nullptr));
    }

    QQuickItem* find(const char* name) const { return scene->find(QString::fromLatin1(name)); }
    static void waitForPage(const char* name) { QVERIFY2(AppScene::waitForPage(name), name); }
    void click(QQuickItem* item) { scene->click(item); }

    void type(const char* field, const QString& text)
    {
        click(find(field));
        QTRY_VERIFY(find(field)->hasActiveFocus());
        scene->type(text);
    }

    void logInThroughTheScreen(const QString& password)
    {
        waitForPage("loginPage");
        type("loginNameField", "demo");
        type("passwordField", password);
        click(find("loginButton"));
    }

private slots:
    void initTestCase() { QQuickStyle::setStyle(QStringLiteral("Material")); }

    void init() { fixture = std::make_unique<SessionFixture>(); }

    void cleanup()
    {
        scene.reset();
        fixture.reset();
    }

    void firstStartLandsOnLogin()
    {
        start(800, 600);
        QTRY_COMPARE_WITH_TIMEOUT(currentPageName(), QString("loginPage"), 20000);
        QCOMPARE(Navigator::instance().depth(), 1);
        QCOMPARE(find("loginCard")->width(), 400.0);
    }

    // A failed start is not a dead end: "try again" asks once more and the start goes on. The server's
    // message shows as plain text.
    void splashErrorCanBeTriedAgain()
    {
        fixture->fail("splashData", "refused");
        start(800, 600);
        QTRY_VERIFY_WITH_TIMEOUT(find("splashTryAgain") && find("splashTryAgain")->isVisible(), 20000);
        QCOMPARE(find("errorPanelMessage")->property("text").toString(),
                 QString("The back office refused the request (demo fault)."));
        QCOMPARE(find("errorPanelMessage")->property("textFormat").toInt(), int(Qt::PlainText));
        QVERIFY(!find("splashLogo")->isVisible());

        click(find("splashTryAgain"));
        QTRY_COMPARE_WITH_TIMEOUT(currentPageName(), QString("loginPage"), 20000);
    }

    // A start while the back office cannot be reached says so, with its address, and asks again by
    // itself: once the back office answers, the start goes on without a tap.
    void unreachableBackOfficeIsToldAndRetried()
    {
        fixture->fail("splashData", "drop", 2);
        start(600, 900);
        QTRY_VERIFY_WITH_TIMEOUT(find("errorPanelMessage") && find("errorPanelMessage")->isVisible(), 20000);
        const QString message = textOf(find("errorPanelMessage"));
        QCOMPARE(message, Tr::instance().text("serverUnreachable").arg(fixture->server->baseUrl()));
        QVERIFY(find("splashTryAgain")->isVisible());
        QTRY_COMPARE_WITH_TIMEOUT(currentPageName(), QString("loginPage"), 30000);
    }

    // The eye shows the password as typed and hides it again.
    void passwordEyeShowsAndHides()
    {
        start(800, 600);
        waitForPage("loginPage");
        type("passwordField", "s3cret");
        QCOMPARE(find("passwordField")->property("displayText").toString(), QString::fromUtf8("••••••"));
        click(find("passwordVisibilityToggle"));
        QTRY_COMPARE(find("passwordField")->property("displayText").toString(), QString("s3cret"));
        click(find("passwordVisibilityToggle"));
        QTRY_COMPARE(find("passwordField")->property("displayText").toString(), QString::fromUtf8("••••••"));
        QCOMPARE(find("passwordField")->property("text").toString(), QString("s3cret"));
    }

    void wrongPasswordShowsServerMessage()
    {
        start(800, 600);
        MessageBar::instance().hide();
        logInThroughTheScreen("wrong");

        QTRY_COMPARE_WITH_TIMEOUT(MessageBar::instance().text(), QString("Wrong login or password."), 20000);
        QCOMPARE(MessageBar::instance().kind(), MessageBar::Kind::Error);
        QCOMPARE(currentPageName(), QString("loginPage"));
        QTRY_COMPARE(find("loginButtonBox")->width(), 188.0);
        QVERIFY(find("loginButtonBox")->isVisible());
        QCOMPARE(find("loginButton")->property("text").toString(), QString("Login"));
    }

    void goodLoginOpensShopAndDashboard()
    {
        start(800, 600);
        logInThroughTheScreen("demo");
        waitForPage("shopSelectionPage");
        QCOMPARE(Navigator::instance().depth(), 1);

        QTRY_VERIFY_WITH_TIMEOUT(find("resumeButton_0") && find("resumeButton_0")->isVisible(), 20000);
        // The first demo shop offers only "resume"; a tap on it opens the shop.
        QVERIFY(!find("newButton_0")->isVisible());
        click(find("resumeButton_0"));

        QTRY_COMPARE_WITH_TIMEOUT(currentPageName(), QString("dashboardPage"), 20000);
        QCOMPARE(Navigator::instance().depth(), 1);
        QCOMPARE(find("dashboardTitle")->property("text").toString(), QString("Velt Kestrun POS"));
        // "preparingPOS" is over with the opening, and any bar stands above the tabs.
        QVERIFY(!MessageBar::instance().shown() ||
                MessageBar::instance().text() != Tr::instance().text("preparingPOS"));
        MessageBar::instance().showInfo(QStringLiteral("Till ready"));
        QQuickItem* bar = find("messageBar");
        QQuickItem* tabs = find("dashboardTabs");
        QTRY_VERIFY(bar->isVisible());
        QVERIFY(bar->mapToScene({0, bar->height()}).y() <= tabs->mapToScene({0, 0}).y());
        MessageBar::instance().hide();
        QCOMPARE(MySharedPref().getShopId(), std::int64_t(1));
        // The drawer lists the shop's categories at this first opening, without a restart.
        QTRY_COMPARE_WITH_TIMEOUT(CategoryProvider::instance().categoryCount(), 46, 20000);
        waitForPage("dashboardPage");
        // The session waits for its opening count: one dialog, gone once the back office takes it.
        QObject* page = Navigator::instance().currentItem();
        QTRY_VERIFY(find("openSessionButton") && find("openSessionButton")->isVisible());
        QCOMPARE(page->findChildren<QObject*>(QStringLiteral("openingBalanceDialog")).size(), 1);
        click(find("openSessionButton"));
        QTRY_VERIFY(page->findChildren<QObject*>(QStringLiteral("openingBalanceDialog")).isEmpty());
        QTRY_VERIFY(page->findChildren<QObject*>(QStringLiteral("progressDialog")).isEmpty());
        QCOMPARE(fixture->server->state().recorder.cashStatements().size(), std::size_t(1));
        QVERIFY(!MySharedPref().getAppOpened());
        click(find("menuButton"));
        QTRY_VERIFY(find("drawerHeading") && find("drawerHeading")->isVisible());
        QTRY_VERIFY(find("drawerCategory_1") && find("drawerCategory_1")->isVisible());
    }

    // The payment methods and the price lists come in the background: whatever goes wrong with one,
    // the shop opens and the other arrives.
    void backgroundDownloadFailing_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("mode");
        for (const char* operation : {"payments", "getPriceListData"})
            for (const char* mode : {"refused", "status500", "html", "drop"})
                QTest::addRow("%s %s", operation, mode) << operation << mode;
    }

    void backgroundDownloadFailing()
    {
        QFETCH(QString, operation);
        QFETCH(QString, mode);
        MySharedPref prefs;
        prefs.setLoginKey(makeLoginKey("demo", "demo"));
        prefs.setIsLoggedIn();
        // The network layer sends a request again once when the connection closes before any reply.
        const int attempts = mode == "drop" ? 2 : 1;
        fixture->fail(operation.toLatin1().constData(), mode.toLatin1().constData(), attempts);
        start(800, 600);
        // The application's store stays open for the whole run: this row starts without both.
        sqlite3* raw = nullptr;
        QCOMPARE(sqlite3_open(MyDatabase::db().filePath().toUtf8().constData(), &raw), SQLITE_OK);
        QCOMPARE(sqlite3_exec(raw, "DELETE FROM payment_methods; DELETE FROM pricelist", nullptr, nullptr, nullptr),
                 SQLITE_OK);
        sqlite3_close(raw);
        waitForPage("shopSelectionPage");
        QTRY_VERIFY_WITH_TIMEOUT(find("resumeButton_0") && find("resumeButton_0")->isVisible(), 20000);
        click(find("resumeButton_0"));
        QTRY_COMPARE_WITH_TIMEOUT(currentPageName(), QString("dashboardPage"), 20000);

        // Both downloads have ended once the background work is settled.
        QVERIFY(BackgroundWork::settle(std::chrono::seconds(20)));
        const bool paymentsFail = operation == "payments";
        QCOMPARE(MyDatabase::db().getPaymentMethods().result().size(), std::size_t(paymentsFail ? 0 : 3));
        QCOMPARE(MyDatabase::db().getPriceList().result().size(), std::size_t(paymentsFail ? 2 : 0));
        QCOMPARE(fixture->targetsOf(paymentsFail ? "/kestrun/pos/payment/method" : "/kestrun/pos/pricelists").size(),
                 qsizetype(attempts));
    }

    // A slow opening stays visibly busy until it has ended, well past the message bar's few seconds.
    void aSlowOpeningStaysBusy()
    {
        MySharedPref prefs;
        prefs.setLoginKey(makeLoginKey("demo", "demo"));
        prefs.setIsLoggedIn();
        fixture->fail("getCashOpen", "slow", 1, 6000);
        start(800, 600);
        waitForPage("shopSelectionPage");
        QTRY_VERIFY_WITH_TIMEOUT(find("resumeButton_0") && find("resumeButton_0")->isVisible(), 20000);
        click(find("resumeButton_0"));
        QTRY_VERIFY(find("openingOverlay")->isVisible());
        QTest::qWait(4500);
        QVERIFY(find("openingOverlay")->isVisible());
        QCOMPARE(textOf(find("openingText")), Tr::instance().text("preparingPOS"));
        QTRY_COMPARE_WITH_TIMEOUT(currentPageName(), QString("dashboardPage"), 20000);
    }

    // The second demo shop offers "new": it, or a tap anywhere on its card, opens that shop.
    void cardOrNewOpensTheShop_data()
    {
        QTest::addColumn<QString>("control");
        QTest::newRow("card") << "shopCardArea_1";
        QTest::newRow("new") << "newButton_1";
    }

    void cardOrNewOpensTheShop()
    {
        QFETCH(QString, control);
        MySharedPref prefs;
        prefs.setLoginKey(makeLoginKey("demo", "demo"));
        prefs.setIsLoggedIn();
        start(800, 600);
        waitForPage("shopSelectionPage");
        QTRY_VERIFY_WITH_TIMEOUT(find("newButton_1") && find("newButton_1")->isVisible(), 20000);
        QVERIFY(!find("resumeButton_1")->isVisible());
        scene->click(control);
        QTRY_COMPARE_WITH_TIMEOUT(currentPageName(), QString("dashboardPage"), 20000);
        QCOMPARE(MySharedPref().getShopId(), std::int64_t(2));
    }

    void columnsByWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("twoColumns");
        QTest::newRow("601") << 601 << true;
        QTest::newRow("600") << 600 << false;
    }

    void columnsByWidth()
    {
        QFETCH(int, width);
        QFETCH(bool, twoColumns);
        MySharedPref prefs;
        prefs.setLoginKey(makeLoginKey("demo", "demo"));
        prefs.setIsLoggedIn();
        start(width, 800);

        waitForPage("shopSelectionPage");
        QTRY_VERIFY_WITH_TIMEOUT(find("shopCard_1"), 20000);
        QCOMPARE(find("shopGrid")->isVisible(), twoColumns);
        QCOMPARE(find("shopList")->isVisible(), !twoColumns);
        const QPointF first = find("shopCard_0")->mapToScene({0, 0});
        const QPointF second = find("shopCard_1")->mapToScene({0, 0});
        if (twoColumns) {
            QCOMPARE(second.y(), first.y());
            QCOMPARE(second.x() - (first.x() + find("shopCard_0")->width()), 2.5);
            QCOMPARE(find("shopCard_0")->width(), 2 * find("shopCard_0")->height());
        } else {
            QCOMPARE(second.x(), first.x());
            QVERIFY(second.y() > first.y());
        }
    }

    void logoutReturnsToSplashThenLogin()
    {
        MySharedPref prefs;
        prefs.setLoginKey(makeLoginKey("demo", "demo"));
        prefs.setIsLoggedIn();
        start(800, 600);
        waitForPage("shopSelectionPage");

        // "cancel" leaves everything as it was.
        click(find("logoutButton"));
        QTRY_VERIFY(find("logoutCancel") && find("logoutCancel")->isVisible());
        click(find("logoutCancel"));
        QTRY_VERIFY(!find("logoutCancel") || !find("logoutCancel")->isVisible());
        QCOMPARE(currentPageName(), QString("shopSelectionPage"));
        QVERIFY(MySharedPref().isLoggedIn());

        click(find("logoutButton"));
        QQuickItem* yes = nullptr;
        QTRY_VERIFY((yes = find("logoutYes")) && yes->isVisible());
        click(yes);
        QTRY_COMPARE_WITH_TIMEOUT(currentPageName(), QString("loginPage"), 20000);
        QCOMPARE(MySharedPref().isLoggedIn(), false);
        QCOMPARE(MySharedPref().getLoginKey(), QString());
    }
};

QTEST_MAIN(TestSessionScreens)
#include "test_session_screens.moc"
