/*
 * Runs the splash, login and shop-opening logic against an in-process demo server and checks the
 * requests it recorded, the preferences and database rows left behind, and the status or message
 * reported. Each test gets its own SessionFixture and a database in that fixture's folder, while
 * the preference store, the message bar and the run currency are shared by the whole process.
 * Faults are planted on the server by operation name before the call that should meet them.
 * Opening a shop leaves background steps running, so tests poll for their results and cleanup
 * waits for them before the database closes.
 */
#include <QSignalSpy>
#include <QTest>

#include <memory>

#include "customWidgets/message_bar.h"
#include "customWidgets/tr.h"
#include "screens/common/background_work.h"
#include "screens/common/failure_text.h"
#include "screens/common/pages.h"
#include "screens/login/login_key.h"
#include "screens/login/login_state.h"
#include "screens/shopSelectionDashboard/shop_selection_bloc.h"
#include "screens/shopSelectionDashboard/shop_selection_state.h"
#include "screens/splash/splash_bloc.h"
#include "session_fixture.h"
#include "state/run_currency.h"
#include "storage/SharedPref/preference_store.h"
#include "storage/database/my_database.h"

// QFETCH and addColumn pass ShopOpening through QVariant, which needs the type registered; the
// macro has to stand at global scope, before the first use.
Q_DECLARE_METATYPE(ShopOpening)

namespace {

const QString kCategories = QStringLiteral("/kestrun/pos/categories");

// result() waits until the query has finished, so the count is of completed reads; the cast lets
// it be compared with int columns and literals.
int count(auto future)
{
    return int(future.result().size());
}

} // namespace

// Splash, login and the opening of a shop against the demo back office: what is sent, what is stored
// and what the agent is told.
class TestSessionBlocs : public QObject {
    Q_OBJECT

    std::unique_ptr<SessionFixture> fixture;
    std::unique_ptr<MyDatabase> db;

    // Writes the key and the flag that a successful login would leave, so the shop tests need not
    // go through LoginState. It has to run before the bloc asks the server for the shop list.
    void logIn()
    {
        MySharedPref prefs;
        prefs.setLoginKey(makeLoginKey("demo", "demo"));
        prefs.setIsLoggedIn();
    }

    // The shop of the demo back office with that id, as the shop list gives it.
    POSConfig shopFromList(ShopSelectionBloc& bloc, std::int64_t id)
    {
        // waitFor runs an event loop until the task ends, which also lets the demo server answer.
        QCoro::waitFor(bloc.callTheAPI());
        if (bloc.latest().status != Status::COMPLETED)
            qFatal("shop list: %s", qPrintable(bloc.latest().message));
        for (const POSConfig& shop : bloc.latest().data->pos_config.value())
            if (shop.id == id)
                return shop;
        // qFatal ends the process, so this path needs no return value.
        qFatal("no shop %lld", static_cast<long long>(id));
    }

private slots:
    // Runs before every test and every data row. The fixture comes first because the database is
    // opened in its folder.
    void init()
    {
        fixture = std::make_unique<SessionFixture>();
        db = std::make_unique<MyDatabase>(fixture->dataDir.path());
    }

    void cleanup()
    {
        // The steps an opening left running write to this database: they end before it closes.
        QVERIFY(BackgroundWork::settle(std::chrono::seconds(20)));
        // The database goes before the fixture, whose destruction stops the server and can delete
        // the folder that holds the database file.
        db.reset();
        fixture.reset();
    }

    // An empty fault means that the server answers normally. Only the accepted row stores
    // countries; both failures must leave the table empty.
    void splash_data()
    {
        QTest::addColumn<QByteArray>("fault");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("countries");

        QTest::newRow("accepted") << QByteArray() << int(Status::COMPLETED) << QString() << 8;
        // A refusal that carries no message is reported as an empty one, while the status 500 row
        // below expects the general failure text.
        QTest::newRow("refused without message")
            << QByteArray("refused_without_message") << int(Status::ERROR) << QString() << 0;
        QTest::newRow("status 500") << QByteArray("status500") << int(Status::ERROR) << generalFailureText()
                                    << 0;
    }

    void splash()
    {
        QFETCH(QByteArray, fault);
        QFETCH(int, status);
        if (!fault.isEmpty())
            fixture->fail("splashData", fault.constData());

        // Constructing the bloc is enough to start the request. The reply needs the event loop, so
        // the state is still LOADING on the next line and the spy is attached in time.
        SplashBloc bloc(MySharedPref(), *db);
        QCOMPARE(bloc.latest().status, Status::LOADING);
        QSignalSpy changed(&bloc, &SplashBloc::changed);
        QVERIFY(changed.wait(20000));

        QCOMPARE(int(bloc.latest().status), status);
        QTEST(bloc.latest().message, "message");
        QTEST(count(db->getCountries()), "countries");
        // The order prefix is written only when the splash data was accepted, so its absence shows
        // that a failed reply stored nothing under that key.
        QCOMPARE(PreferenceStore::shared()->contains("ORDER_PREFIX"), status == int(Status::COMPLETED));
    }

    // Only the wrong password row has a text of its own; a refusal without a message and an
    // unreadable reply both fall back to the translated general text.
    void login_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QByteArray>("fault");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("message");

        QTest::newRow("good") << "demo" << QByteArray() << true << QString();
        QTest::newRow("wrong password") << "wrong" << QByteArray() << false << "Wrong login or password.";
        QTest::newRow("refused without message") << "demo" << QByteArray("refused_without_message") << false
                                                 << Tr::instance().text("somethingWentWrong");
        QTest::newRow("no usable reply")
            << "demo" << QByteArray("html") << false << Tr::instance().text("somethingWentWrong");
    }

    void login()
    {
        QFETCH(QString, password);
        QFETCH(QByteArray, fault);
        QFETCH(bool, accepted);
        QFETCH(QString, message);
        if (!fault.isEmpty())
            fixture->fail("loginPage", fault.constData());
        // The message bar is one instance for the whole run, so a bar left by an earlier row could
        // otherwise satisfy the check for shown() below.
        MessageBar::instance().hide();
        const QString storedBefore = QStringLiteral("an earlier key");
        // A key is stored beforehand so that a refused login can be seen to leave it alone, which
        // an empty store could not show.
        MySharedPref().setLoginKey(storedBefore);

        LoginState state;
        state.setLoginName("demo");
        state.setPassword(password);
        QSignalSpy replied(&state, &LoginState::replied);
        // The press returns before any reply is handled, so the next three checks see the button
        // in its waiting form: 30 wide, radius 100 and without a label.
        QVERIFY(state.loginButtonPressed());
        QCOMPARE(state.buttonWidth(), 30);
        QCOMPARE(state.buttonRadius(), 100);
        QCOMPARE(state.buttonLabel(), QString());
        QVERIFY(replied.wait(20000));

        QCOMPARE(replied.first().first().toBool(), accepted);
        // Only an accepted key reaches the credential store; a refusal leaves the stored one.
        QCOMPARE(MySharedPref().getLoginKey(), accepted ? makeLoginKey("demo", password) : storedBefore);
        QCOMPARE(MySharedPref().isLoggedIn(), accepted);
        QCOMPARE(state.nextPage(), accepted ? Pages::address(Pages::ShopSelection) : QUrl());
        QCOMPARE(state.isLoading(), false);
        // After success the button stays narrow, as the next page takes over; after a failure it
        // returns to 188 wide, with its label and a radius of 8, ready for another try.
        QCOMPARE(state.buttonWidth(), accepted ? 30 : 188);
        if (!accepted) {
            QCOMPARE(state.buttonLabel(), QString("Login"));
            QCOMPARE(state.buttonRadius(), 8);
            QVERIFY(MessageBar::instance().shown());
            QCOMPARE(MessageBar::instance().kind(), MessageBar::Kind::Error);
            QCOMPARE(MessageBar::instance().text(), message);
        }
    }

    void shopListNotUsable_data()
    {
        QTest::addColumn<QByteArray>("fault");
        QTest::newRow("refused with a message") << QByteArray("refused");
        QTest::newRow("not JSON") << QByteArray("html");
    }

    // Unlike login, the shop list shows the general text even when the refusal brings a message of
    // its own.
    void shopListNotUsable()
    {
        QFETCH(QByteArray, fault);
        logIn();
        fixture->fail("shopData", fault.constData());
        ShopSelectionBloc bloc(MySharedPref(), *db);
        QCoro::waitFor(bloc.callTheAPI());
        QCOMPARE(bloc.latest().status, Status::ERROR);
        QCOMPARE(bloc.latest().message, generalFailureText());
    }

    void openShop()
    {
        logIn();
        ShopSelectionBloc bloc(MySharedPref(), *db);
        int priceListRereads = 0;
        // Set before the opening starts, because the price lists are stored by a background step
        // that may end at any time after it. The counter is a local captured by reference, and the
        // wait for it below keeps it alive until the call has come.
        bloc.setPriceListsStored([&] { ++priceListRereads; });
        const POSConfig shop = shopFromList(bloc, 1);
        QCOMPARE(MySharedPref().getsAgentName(), QString("Demo Agent"));

        // Opened is returned once the awaited steps are done: currency, session, cash state,
        // cashiers and the first category page can be relied on from here, the rest cannot.
        QCOMPARE(QCoro::waitFor(bloc.saveShopIdAndGetSession(shop)), ShopOpening::Opened);

        MySharedPref prefs;
        QCOMPARE(RunCurrency::instance().currencySymbol(), QString("$"));
        QCOMPARE(RunCurrency::instance().currencyPosition(), QString("before"));
        QCOMPARE(prefs.getShopId(), std::int64_t(1));
        QCOMPARE(prefs.getConfigId(), std::int64_t(1));
        QCOMPARE(prefs.getSessionId(), fixture->server->state().sessions.at(1).sessionId);
        QCOMPARE(prefs.getAppOpened(), true);
        QCOMPARE(bloc.cashOpen().success, true);
        QVERIFY(count(db->getUsers()) > 0);

        // The later pages and the payment methods and price lists finish on their own.
        QTRY_COMPARE_WITH_TIMEOUT(fixture->queryValues(kCategories, "offset"),
                                  QStringList({"0", "20", "40", "60"}), 20000);
        // With 20 to a page, offsets 0, 20 and 40 bring 20, 20 and 5 of the 45 categories, and the
        // request at 60 lies past the end.
        QCOMPARE(fixture->queryValues(kCategories, "limit"), QStringList({"20", "20", "20", "20"}));
        // This count is not polled: each page has to be stored before the next one is requested,
        // so the request at 60 implies that all 45 rows are in.
        QCOMPARE(count(db->getCategories()), 45);
        QTRY_COMPARE_WITH_TIMEOUT(count(db->getPaymentMethods()), 3, 20000);
        QTRY_COMPARE_WITH_TIMEOUT(priceListRereads, 1, 20000);
        QVERIFY(count(db->getPriceList()) > 0);
        // Asked again after the other background steps have ended, to show that no fifth page was
        // requested in the meantime.
        QCOMPARE(fixture->queryValues(kCategories, "offset").size(), 4);
    }

    // The rows follow the order of the awaited steps. A failed session request leaves no session
    // id, while a failure at the cash state or at the first category page comes after the id was
    // stored.
    void openingStopsAtWaitedStep_data()
    {
        QTest::addColumn<QByteArray>("operation");
        QTest::addColumn<QByteArray>("fault");
        QTest::addColumn<ShopOpening>("outcome");
        QTest::addColumn<bool>("sessionStored");

        QTest::newRow("session 500") << QByteArray("shopSession") << QByteArray("status500")
                                     << ShopOpening::SessionFailed << false;
        QTest::newRow("cash open 500")
            << QByteArray("getCashOpen") << QByteArray("status500") << ShopOpening::CashOpenFailed << true;
        QTest::newRow("first category page not JSON")
            << QByteArray("getCategories") << QByteArray("html") << ShopOpening::CategoryFailed << true;
    }

    void openingStopsAtWaitedStep()
    {
        QFETCH(QByteArray, operation);
        QFETCH(QByteArray, fault);
        QFETCH(bool, sessionStored);
        logIn();
        ShopSelectionBloc bloc(MySharedPref(), *db);
        const POSConfig shop = shopFromList(bloc, 3);
        // The fault is planted after the shop list has loaded and, by the default of fail, hits
        // one request only.
        fixture->fail(operation.constData(), fault.constData());

        QTEST(QCoro::waitFor(bloc.saveShopIdAndGetSession(shop)), "outcome");
        // The steps before the failure keep their effect.
        QCOMPARE(MySharedPref().getShopId(), std::int64_t(3));
        // A session id of 0 stands for none stored.
        QCOMPARE(MySharedPref().getSessionId() != 0, sessionStored);
    }

    // A refusal is a readable reply that says no, and it does not stop the opening as a status 500
    // or an unreadable reply does. Its effect shows only in what was stored.
    void refusedStepsStillOpen_data()
    {
        QTest::addColumn<QByteArray>("operation");
        QTest::addColumn<bool>("cashiersStored");
        QTest::addColumn<bool>("appOpened");

        QTest::newRow("session refused") << QByteArray("shopSession") << false << true;
        QTest::newRow("cash open refused") << QByteArray("getCashOpen") << true << false;
    }

    void refusedStepsStillOpen()
    {
        QFETCH(QByteArray, operation);
        QFETCH(bool, cashiersStored);
        logIn();
        ShopSelectionBloc bloc(MySharedPref(), *db);
        const POSConfig shop = shopFromList(bloc, 1);
        fixture->fail(operation.constData(), "refused");

        QCOMPARE(QCoro::waitFor(bloc.saveShopIdAndGetSession(shop)), ShopOpening::Opened);
        QCOMPARE(count(db->getUsers()) > 0, cashiersStored);
        // One column serves both checks, since the cashiers and the session id are both missing
        // when the session is refused and both present when only the cash state is.
        QCOMPARE(MySharedPref().getSessionId() != 0, cashiersStored);
        QTEST(MySharedPref().getAppOpened(), "appOpened");
        // A false value could also be the default of a missing key; this shows that the flag was
        // really written in both rows.
        QCOMPARE(PreferenceStore::shared()->contains("APP_OPENED"), true);
    }

    void shopWithoutCurrency()
    {
        logIn();
        // A known earlier currency is set so that the test can tell whether the failed opening
        // overwrote it.
        RunCurrency::instance().set("kr", "after");
        ShopSelectionBloc bloc(MySharedPref(), *db);
        POSConfig shop = shopFromList(bloc, 2);
        shop.currency.clear();
        // Cleared after the shop list was fetched, so that any request recorded from here on comes
        // from the opening itself.
        fixture->server->state().recorder.clear();

        QCOMPARE(QCoro::waitFor(bloc.saveShopIdAndGetSession(shop)), ShopOpening::NoCurrency);
        // The currency has to be checked before the first request and the first write: nothing is
        // sent, the earlier symbol stays and none of the keys below exists.
        QVERIFY(fixture->server->state().recorder.requestsJson()["requests"].empty());
        QCOMPARE(RunCurrency::instance().currencySymbol(), QString("kr"));
        for (const char* key : {"SHOP_ID", "SHOP_NAME", "CURRENCY_SYMBOL", "SESSION_ID", "CONFIG_ID"})
            QVERIFY2(!PreferenceStore::shared()->contains(key), key);
    }

    void logoutKeepsDatabase()
    {
        logIn();
        ShopSelectionBloc bloc(MySharedPref(), *db);
        QCOMPARE(QCoro::waitFor(bloc.saveShopIdAndGetSession(shopFromList(bloc, 1))), ShopOpening::Opened);
        // Waits until the background pages are stored, so that the counts taken before and after
        // logout are not changed by a page still arriving.
        QTRY_COMPARE_WITH_TIMEOUT(count(db->getCategories()), 45, 20000);
        const int cashiers = count(db->getUsers());

        QCOMPARE(ShopSelectionState::logout(), Pages::address(Pages::Splash));

        MySharedPref prefs;
        QCOMPARE(prefs.getLoginKey(), QString());
        QCOMPARE(prefs.isLoggedIn(), false);
        // Pending changes are written out first, because the next lines read the file through a
        // separate QSettings object and not from the store's memory.
        QVERIFY(PreferenceStore::shared()->sync());
        QSettings file(PreferenceStore::shared()->filePath(), QSettings::IniFormat);
        // Logout must empty the whole file, including the shop, session and currency keys, while
        // the categories and cashiers in the database stay.
        QCOMPARE(file.allKeys(), QStringList());
        QCOMPARE(count(db->getCategories()), 45);
        QCOMPARE(count(db->getUsers()), cashiers);
    }
};

// Runs the slots under a QCoreApplication, so the event loop works without a display; nothing in
// these tests may need a window.
QTEST_GUILESS_MAIN(TestSessionBlocs)
#include "test_session_blocs.moc"
