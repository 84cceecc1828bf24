/*
 * Drives the opening and closing balance states against a demo back office and checks three
 * things: the statements it recorded, the message bar and the stored settings. Each test reads the
 * current figures from the server, hands them to a state with start(), optionally enters a count
 * or an amount, and then sends. sendAndWait() runs the event loop until the state is no longer
 * busy and tells whether the statement was accepted. Faults are set on the fixture before the
 * request they are meant for. The settings and the message bar are reached through their own
 * objects, so init() puts them in a known state before each test.
 */
#include <QSignalSpy>
#include <QTest>

#include <memory>

#include "customWidgets/message_bar.h"
#include "networking/custom_dio.h"
#include "screens/balanceScreen/cash_close_data.h"
#include "screens/balanceScreen/closing_balance_state.h"
#include "screens/balanceScreen/opening_balance_state.h"
#include "screens/common/translate.h"
#include "screens/dashboard/selling_actions.h"
#include "screens/login/login_key.h"
#include "session_fixture.h"
#include "state/cart_count_notifier.h"
#include "state/category_provider.h"
#include "storage/database/my_database.h"

namespace {

constexpr std::int64_t kShop = 1;
const MoneyPlacement kDollar{QStringLiteral("$"), true};

// Blocks until the reply is in, running the event loop meanwhile. The shop is passed as a
// parameter because the coroutine keeps its own copy of parameters, while a capture lives only as
// long as the lambda.
CashOpen cashOpenOf(std::int64_t shop)
{
    return QCoro::waitFor([](std::int64_t id) -> QCoro::Task<CashOpen> {
        const APIClient client = co_await CustomDio::getClient();
        co_return co_await client.getCashOpen(id);
    }(shop));
}

} // namespace

// The cash statements as the demo back office receives them, and what the cashier is told when one
// is refused or gets no reply.
class TestCashStatements : public QObject {
    Q_OBJECT

    std::unique_ptr<SessionFixture> fixture;

    demo::Json statements() const { return fixture->server->state().recorder.cashStatements(); }

    // Waits for the statement to be answered; true when it was accepted.
    static bool sendAndWait(CashCountState& state, const std::function<void()>& send)
    {
        // The spy has to exist before send() so that no signal is missed. A state that is not busy
        // right after send() counts as not accepted, and so does one that signals twice. A missing
        // answer aborts the whole test program after 20 seconds.
        QSignalSpy accepted(&state, &CashCountState::accepted);
        send();
        if (!state.busy())
            return false;
        if (!QTest::qWaitFor([&] { return !state.busy(); }, 20000))
            qFatal("the statement got no answer");
        return accepted.count() == 1;
    }

private slots:
    void init()
    {
        fixture = std::make_unique<SessionFixture>();
        MySharedPref prefs;
        prefs.setLoginKey(makeLoginKey("demo", "demo"));
        prefs.setIsLoggedIn();
        prefs.setConfigId(kShop);
        // Starts as true so that tests can tell an accepted opening, which sets it to false, from
        // a failed one, which leaves it.
        prefs.setAppOpened(true);
        // The message bar is shared by all tests, and a message left from the one before would
        // satisfy shown().
        MessageBar::instance().hide();
    }

    void cleanup() { fixture.reset(); }

    void openingStatementIsRecordedInOrder()
    {
        OpeningBalanceState opening(kDollar, nullptr);
        opening.start(cashOpenOf(kShop));
        QVERIFY(opening.hasCoins());
        opening.beginCount();
        opening.setCount(0, QStringLiteral("2"));
        opening.confirmCount();

        QVERIFY(sendAndWait(opening, [&] { opening.openSession(); }));
        QCOMPARE(statements().size(), std::size_t(1));
        const demo::Json body = statements()[0]["body"];
        QStringList keys;
        for (const auto& [key, value] : body.items())
            keys << QString::fromStdString(key);
        // The order is that of the body as recorded, not alphabetical, which would put notes
        // before openingcash.
        QCOMPARE(keys, (QStringList{"coins", "openingcash", "notes"}));
        // The amount has to travel as a decimal number, even when it is whole.
        QVERIFY(body["openingcash"].is_number_float());
        QVERIFY(QString::fromStdString(body["notes"].get<std::string>()).startsWith("Money Details: "));
        QVERIFY(!MySharedPref().getAppOpened());
        QCOMPARE(MessageBar::instance().kind(), MessageBar::Kind::Info);
    }

    // A refusal shows the server's words, no reply says that it failed; either way the dialog stays
    // for another try, which then goes through.
    void failedOpeningKeepsTheDialog_data()
    {
        QTest::addColumn<QByteArray>("mode");
        QTest::addColumn<bool>("serverWords");

        QTest::newRow("refused") << QByteArray("refused") << true;
        QTest::newRow("error status") << QByteArray("status500") << false;
        QTest::newRow("no reply") << QByteArray("drop") << false;
    }

    void failedOpeningKeepsTheDialog()
    {
        QFETCH(QByteArray, mode);
        QFETCH(bool, serverWords);
        OpeningBalanceState opening(kDollar, nullptr);
        opening.start(cashOpenOf(kShop));
        // The fault is spent on the first attempt, so the second one below, on the same state,
        // reaches the server.
        fixture->fail("setCashOpen", mode.constData());

        QVERIFY(!sendAndWait(opening, [&] { opening.openSession(); }));
        QVERIFY(MessageBar::instance().shown());
        // A refusal is an answer and is shown as information; an error status or a lost reply is
        // shown as an error with the general text.
        QCOMPARE(MessageBar::instance().kind(),
                 serverWords ? MessageBar::Kind::Info : MessageBar::Kind::Error);
        if (!serverWords)
            QCOMPARE(MessageBar::instance().text(), translate(QStringLiteral("somethingWentWrong")));
        QVERIFY(MySharedPref().getAppOpened());
        QCOMPARE(statements().size(), std::size_t(0));

        QVERIFY(sendAndWait(opening, [&] { opening.openSession(); }));
        QCOMPARE(statements().size(), std::size_t(1));
    }

    void closingSendsTheCountedBills()
    {
        const std::optional<CashClose> figures = QCoro::waitFor(getCashCloseData(kShop));
        QVERIFY(figures);
        CashCount count;
        ClosingBalanceState closing(count, kDollar, nullptr);
        closing.start(*figures);
        closing.beginCount();
        // Counts are entered by row, so the row is looked up by name. indexOf gives -1 for a
        // missing name, which must not reach setCount.
        const int fifty = int(closing.coinNames().indexOf(QStringLiteral("50 Bill")));
        QVERIFY(fifty >= 0);
        closing.setCount(fifty, QStringLiteral("3"));
        closing.confirmCount();

        QVERIFY(sendAndWait(closing, [&] { closing.closeSession(); }));
        QCOMPARE(statements().size(), std::size_t(1));
        QCOMPARE(statements()[0]["kind"].get<std::string>(), std::string("close"));
        // Three bills of 50 make 150.0. The key under coins is "10", not the face value, and
        // comparing the whole text also fixes the order of the keys and the decimal form of the
        // amount.
        QCOMPARE(statements()[0]["body"].dump(), std::string(R"({"coins":{"10":3},"amount":150.0})"));
    }

    void keepingTheSessionOpenSendsNothing()
    {
        const std::optional<CashClose> figures = QCoro::waitFor(getCashCloseData(kShop));
        QVERIFY(figures);
        CashCount count;
        ClosingBalanceState closing(count, kDollar, nullptr);
        closing.start(*figures);
        closing.typeAmount(QStringLiteral("10"));
        closing.keepSessionOpen();
        QVERIFY(!closing.busy());
        // Reading the figures already asked for this path once, so a second entry would mean that
        // a statement went out.
        QCOMPARE(fixture->targetsOf(QStringLiteral("/kestrun/pos/1/cashClose")).size(), 1); // the GET only
        QCOMPARE(statements().size(), std::size_t(0));
    }

    void failedClosingKeepsTheScreen()
    {
        const std::optional<CashClose> figures = QCoro::waitFor(getCashCloseData(kShop));
        QVERIFY(figures);
        CashCount count;
        ClosingBalanceState closing(count, kDollar, nullptr);
        closing.start(*figures);
        fixture->fail("setCashClose", "drop");
        QVERIFY(!sendAndWait(closing, [&] { closing.closeSession(); }));
        QCOMPARE(MessageBar::instance().text(), translate(QStringLiteral("somethingWentWrong")));
        QCOMPARE(statements().size(), std::size_t(0));
    }

    // The "close" action's busy flag goes off however the figures request ends; without a reply no
    // screen opens and the failure is said.
    void closeActionClearsItsBusyFlag_data()
    {
        QTest::addColumn<QByteArray>("mode");
        QTest::addColumn<bool>("failureShown");

        // The network stack sends a dropped GET once more: drop both.
        QTest::newRow("no reply") << QByteArray("drop") << true;
        QTest::newRow("error status") << QByteArray("status500") << true;
        QTest::newRow("refused") << QByteArray("refused") << true;
        // The empty mode sets no fault, so the request succeeds.
        QTest::newRow("accepted") << QByteArray() << false;
    }

    void closeActionClearsItsBusyFlag()
    {
        QFETCH(QByteArray, mode);
        QFETCH(bool, failureShown);
        MyDatabase store(fixture->dataDir.path());
        CategoryProvider prices(store);
        CartCountNotifier cart(store);
        SellingActions actions(cart, store, prices);
        if (!mode.isEmpty())
            fixture->fail("getCashClose", mode.constData(), 2);
        // init() stored shop 1; with 0 here, the last check can see whether the action wrote the
        // id again.
        MySharedPref().setConfigId(0);

        QSignalSpy busy(&actions, &SellingActions::busyChanged);
        // No window here: the screen cannot open, so only the flag and the message are checked.
        QCoro::waitFor(actions.openCashClosing(kShop));
        // One change when the flag goes on and one when it goes off; checking busy() alone would
        // also pass if it had never been on.
        QCOMPARE(busy.count(), 2);
        QVERIFY(!actions.busy());
        QCOMPARE(MessageBar::instance().shown(), failureShown);
        if (failureShown)
            QCOMPARE(MessageBar::instance().kind(), MessageBar::Kind::Error);
        // Only an accepted reply stores the configuration id again.
        QCOMPARE(MySharedPref().getConfigId(), mode.isEmpty() ? kShop : 0);
    }
};

QTEST_GUILESS_MAIN(TestCashStatements)
#include "test_cash_statements.moc"
