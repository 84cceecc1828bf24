/*
 * Checks the profile rules as plain functions, then the page state on top of the user and category
 * providers. A provider test first stores cashiers, price lists or a login reply, and after that
 * makes the providers, whose reads finish in the event loop. It therefore waits with QTRY_VERIFY
 * before looking at names, indexes or selections. The page takes both providers by reference and
 * is declared after them, so it is destroyed first.
 */
#include <QSignalSpy>
#include <QTest>

#include <memory>

#include "customWidgets/message_bar.h"
#include "database_fixture.h"
#include "screens/common/translate.h"
#include "screens/profile/profile_rules.h"
#include "screens/profile/profile_state.h"
#include "state/category_provider.h"
#include "state/user_provider.h"
#include "storage/SharedPref/login_key_vault.h"
#include "storage/SharedPref/preference_store.h"

using OptionalText = std::optional<std::string>;
// Makes the optional text a type that can sit in a data column and be fetched from it.
Q_DECLARE_METATYPE(OptionalText)

namespace {

// A null name or picture leaves the field unset. The value false in the PIN field stands for a
// cashier without a PIN, as the cashierPin rows show.
User user(std::int64_t id, const char* name, const char* picture = nullptr)
{
    User u;
    u.id = id;
    if (name)
        u.name = name;
    u.pos_security_pin = false;
    if (picture)
        u.agentProfileImage = picture;
    return u;
}

PriceListItem priceList(std::int64_t id, const char* name)
{
    PriceListItem list;
    list.id = id;
    list.name = name;
    list.data = std::vector<PricelistData>{};
    return list;
}

} // namespace

// Who is selling and which price list is in use: the cashiers and price lists stored in a real
// database file, the login reply in a preferences file of the test's own.
class TestProfile : public QObject {
    Q_OBJECT

    std::unique_ptr<DatabaseFixture> store;
    std::shared_ptr<PreferenceStore> prefs;

    // Every test waits for its providers' reads before they go: Qt asserts on a reply whose receiver
    // is gone.
    MySharedPref sharedPref()
    {
        // Each call makes a new object over the same preference store, so what logInAs saves is
        // there for the provider made later.
        return MySharedPref(prefs, std::make_shared<LoginKeyVault>("pos-test", "profile"));
    }

    // Waits for the insert, because a provider made too early would read the table without these
    // rows.
    void storeUsers(std::vector<User> users) { store->db().insertUsers(users).waitForFinished(); }
    void storePriceLists(const std::vector<PriceListItem>& lists)
    {
        store->db().insertPriceList(lists).waitForFinished();
    }
    // Sets just the agent's name, which the provider compares with the names of the cashiers.
    void logInAs(const char* agentName)
    {
        LoginResponse agent;
        agent.agent_name = agentName;
        sharedPref().saveAgentData(agent);
    }

private slots:
    void init()
    {
        // Runs before every test function and every data row, so nobody starts with the cashiers
        // or login of another test. The preferences live in the fixture's folder, so the fixture
        // has to be made first.
        store = std::make_unique<DatabaseFixture>();
        prefs = std::make_shared<PreferenceStore>(store->folder.path());
    }

    void cleanup()
    {
        // The preferences are let go before the fixture whose folder holds their file.
        prefs.reset();
        store.reset();
    }

    void initials_data()
    {
        QTest::addColumn<OptionalText>("name");
        QTest::addColumn<QString>("initials");
        QTest::newRow("two words") << OptionalText("Ana Ruiz") << "AR";
        // With no second word the first letter serves twice. The first of the two is put in
        // capitals and the second is kept as written, so "kim" gives "Kk".
        QTest::newRow("one word") << OptionalText("Kim") << "KK";
        QTest::newRow("lower case keeps the second as written") << OptionalText("kim") << "Kk";
        QTest::newRow("second word in lower case") << OptionalText("ana ruiz") << "Ar";
        QTest::newRow("three words take the second") << OptionalText("Jean Luc Picard") << "JL";
        // Nothing follows the space, so this counts as a single word.
        QTest::newRow("a trailing space") << OptionalText("Ana ") << "AA";
        QTest::newRow("one letter") << OptionalText("x") << "Xx";
        // This character takes two UTF-16 units, so cutting the name after one QChar would split
        // it. The expected text is written as two literals because a "b" straight after \x80 would
        // be read as part of the hex escape.
        QTest::newRow("outside the basic plane") << OptionalText("\xF0\x9D\x90\x80 b")
                                                 << QString::fromUtf8("\xF0\x9D\x90\x80"
                                                                      "b");
        // An empty name and a missing one get the same fixed initials.
        QTest::newRow("empty name") << OptionalText("") << "JD0";
        QTest::newRow("no name") << OptionalText() << "JD0";
    }

    void initials()
    {
        QFETCH(OptionalText, name);
        QFETCH(QString, initials);
        QCOMPARE(profile::initials(name), initials);
    }

    void shownName_data()
    {
        QTest::addColumn<OptionalText>("cashier");
        QTest::addColumn<OptionalText>("agent");
        QTest::addColumn<QString>("shown");
        QTest::newRow("the cashier first") << OptionalText("Kim") << OptionalText("Ana Ruiz") << "Kim";
        QTest::newRow("else the agent") << OptionalText() << OptionalText("Ana Ruiz") << "Ana Ruiz";
        QTest::newRow("else nothing") << OptionalText() << OptionalText() << "";
    }

    void shownName()
    {
        QFETCH(OptionalText, cashier);
        QFETCH(OptionalText, agent);
        QFETCH(QString, shown);
        QCOMPARE(profile::shownName(cashier, agent), shown);
    }

    void choosableAndIndexRules()
    {
        // The argument is the number of price lists: a choice needs at least two.
        QVERIFY(!profile::priceListChoosable(0));
        QVERIFY(!profile::priceListChoosable(1));
        QVERIFY(profile::priceListChoosable(2));
        const QStringList names{"Kim", "Ana Ruiz", "Kim"};
        // The first of two equal names wins here, whereas the match with the login reply takes the
        // last.
        QCOMPARE(profile::indexOfName(names, "Kim"), 0);
        QCOMPARE(profile::indexOfName(names, "Ana Ruiz"), 1);
        QCOMPARE(profile::indexOfName(names, "Bo"), -1);
    }

    void theAgentBecomesCashierOnceTheLoginReplyIsRead()
    {
        storeUsers({user(1, "Kim"), user(2, "Ana Ruiz")});
        logInAs("Ana Ruiz");
        QStringList seen;
        UserProvider users(store->db(), sharedPref());
        // Connected before the event loop runs, so both steps are recorded: the stored cashiers
        // select the first one, and then the login reply moves the selection to the agent.
        connect(&users, &UserProvider::changed, &users, [&] { seen << users.selectedName(); });
        QTRY_VERIFY(users.loginReplyRead());
        QCOMPARE(seen, (QStringList{"Kim", "Ana Ruiz"}));
        QCOMPARE(users.selected()->id, 2);
        QCOMPARE(users.agentName(), QString("Ana Ruiz"));

        CategoryProvider categories(store->db());
        QTRY_VERIFY(categories.priceListsLoaded() && users.loginReplyRead());
        // Made after both providers have finished, the page is ready at once, without waiting for
        // a signal.
        ProfileState page(users, categories);
        QVERIFY(page.ready());
        QCOMPARE(page.initials(), QString("AR"));
        QCOMPARE(page.name(), QString("Ana Ruiz"));
        QCOMPARE(page.cashierIndex(), 1);
    }

    void theLastCashierWithTheAgentsNameWinsAndNoMatchKeepsTheFirst_data()
    {
        QTest::addColumn<QString>("agent");
        QTest::addColumn<int>("selectedId");
        // Kim is the name of ids 2 and 3, and the later one is taken. For Bo there is no match, so
        // id 1 stays selected.
        QTest::newRow("two carry the name") << "Kim" << 3;
        QTest::newRow("nobody carries it") << "Bo" << 1;
    }

    void theLastCashierWithTheAgentsNameWinsAndNoMatchKeepsTheFirst()
    {
        QFETCH(QString, agent);
        QFETCH(int, selectedId);
        storeUsers({user(1, "Ana"), user(2, "Kim"), user(3, "Kim")});
        // The bytes from toUtf8 last until this call returns, and logInAs keeps no pointer to them
        // afterwards.
        logInAs(agent.toUtf8().constData());
        UserProvider users(store->db(), sharedPref());
        QTRY_VERIFY(users.loginReplyRead());
        QCOMPARE(users.selected()->id, selectedId);
    }

    void noCashiersShowTheAgentAndJD0()
    {
        logInAs("Ana Ruiz");
        UserProvider users(store->db(), sharedPref());
        CategoryProvider categories(store->db());
        ProfileState page(users, categories);
        // The event loop has not run since the providers were made, so their reads have not
        // arrived yet.
        QVERIFY(!page.ready());
        QTRY_VERIFY(page.ready() && categories.priceListsLoaded());
        QVERIFY(page.cashiersShown());
        QVERIFY(page.cashierNames().isEmpty());
        QCOMPARE(page.cashierIndex(), -1);
        // The initials come from the cashier and have no fallback to the agent, so they become JD0
        // here although the name shows the agent.
        QCOMPARE(page.initials(), QString("JD0"));
        QCOMPARE(page.name(), QString("Ana Ruiz"));
    }

    void choosingACashierSelectsItAndItsPicture()
    {
        storeUsers({user(1, "Kim", "https://pics.example/kim.png"), user(2, "Ana Ruiz")});
        logInAs("Kim");
        UserProvider users(store->db(), sharedPref());
        CategoryProvider categories(store->db());
        ProfileState page(users, categories);
        QTRY_VERIFY(page.ready() && categories.priceListsLoaded());
        // Kim is selected by the login reply and has a picture, yet none is set until Kim is
        // chosen on the page, as happens below with index 0.
        QVERIFY(users.selectedImage().isEmpty());

        // Created after loading, so that it counts the choices alone and not the signals of the
        // first reads.
        QSignalSpy told(&page, &ProfileState::changed);
        page.chooseCashier(1);
        QCOMPARE(told.count(), 1);
        QCOMPARE(users.selected()->id, 2);
        QCOMPARE(page.initials(), QString("AR"));
        QCOMPARE(page.name(), QString("Ana Ruiz"));
        QVERIFY(users.selectedImage().isEmpty());

        page.chooseCashier(0);
        QCOMPARE(users.selectedImage(), QString("https://pics.example/kim.png"));

        // There are two cashiers, so index 5 is ignored: the selection stays on id 1 and the count
        // stays at the two earlier choices.
        page.chooseCashier(5);
        QCOMPARE(users.selected()->id, 1);
        QCOMPARE(told.count(), 2);
    }

    void cashierPin_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("pin");
        // The stored value is JSON of differing types. Text and number give the same PIN, while
        // false, the text "0", null and empty text mean that there is none.
        QTest::newRow("text") << R"("4711")" << "4711";
        QTest::newRow("number") << "4711" << "4711";
        QTest::newRow("false") << "false" << QString();
        QTest::newRow("false as stored") << R"("0")" << QString();
        QTest::newRow("null") << "null" << QString();
        QTest::newRow("empty") << R"("")" << QString();
    }

    void cashierPin()
    {
        QFETCH(QString, stored);
        const auto pin = profile::cashierPin(json::Json::parse(stored.toStdString()));
        // QTEST fetches the expected column by its name. A missing PIN is compared as empty text.
        QTEST(pin.value_or(QString()), "pin");
    }

    // A cashier with a PIN takes over only with the right PIN; one without switches at once.
    void switchingToACashierWithAPin()
    {
        User guarded = user(2, "Ana Ruiz");
        guarded.pos_security_pin = "4711";
        storeUsers({user(1, "Kim"), guarded, user(3, "Lee")});
        logInAs("Kim");
        UserProvider users(store->db(), sharedPref());
        CategoryProvider categories(store->db());
        ProfileState page(users, categories);
        QTRY_VERIFY(page.ready() && users.loaded() && categories.priceListsLoaded());
        QCOMPARE(users.selected()->id, 1);

        QSignalSpy asked(&page, &ProfileState::pinRequested);
        // Choosing a guarded cashier just asks for the PIN and names the cashier; the selection
        // moves once the right PIN comes in.
        page.chooseCashier(1);
        QCOMPARE(asked.count(), 1);
        QCOMPARE(asked.first().first().toString(), QString("Ana Ruiz"));
        QCOMPARE(users.selected()->id, 1);
        // A wrong PIN also ends the question, which is why the right one entered straight
        // afterwards is refused.
        QVERIFY(!page.enterPin("1234"));
        QCOMPARE(users.selected()->id, 1);
        QCOMPARE(MessageBar::instance().text(), translate("wrongPin"));
        // A PIN without a pending question switches nobody.
        QVERIFY(!page.enterPin("4711"));
        QCOMPARE(users.selected()->id, 1);

        // Cancelling ends the question in the same way, so cashier 1 has to be chosen again before
        // the PIN is accepted.
        page.chooseCashier(1);
        page.cancelPin();
        QVERIFY(!page.enterPin("4711"));
        page.chooseCashier(1);
        QVERIFY(page.enterPin("4711"));
        QCOMPARE(users.selected()->id, 2);

        page.chooseCashier(2);
        // The three requests all come from choosing index 1. Lee has no PIN, so the last choice
        // adds none.
        QCOMPARE(asked.count(), 3);
        QCOMPARE(users.selected()->id, 3);
    }

    void priceListChoice_data()
    {
        QTest::addColumn<int>("lists");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("index");
        QTest::newRow("none") << 0 << false << "" << -1;
        // A single list is selected and shown, but the choice is disabled because there is nothing
        // else to pick.
        QTest::newRow("one cannot be opened") << 1 << false << "Retail" << 0;
        QTest::newRow("two") << 2 << true << "Retail" << 0;
    }

    void priceListChoice()
    {
        QFETCH(int, lists);
        QFETCH(bool, enabled);
        QFETCH(QString, shown);
        QFETCH(int, index);
        const std::vector<PriceListItem> all{priceList(10, "Retail"), priceList(11, "Wholesale")};
        // Stores the first lists of the two; with 0 the range is empty and so is the table.
        storePriceLists({all.begin(), all.begin() + lists});
        UserProvider users(store->db(), sharedPref());
        CategoryProvider categories(store->db());
        ProfileState page(users, categories);
        // Nobody logged in for this test, and loginReplyRead still turns true once the read is
        // over.
        QTRY_VERIFY(categories.priceListsLoaded() && users.loginReplyRead());
        QCOMPARE(page.priceListEnabled(), enabled);
        QCOMPARE(page.selectedPriceListName(), shown);
        QCOMPARE(page.priceListIndex(), index);
        QCOMPARE(page.priceListNames().size(), lists);
    }

    void choosingAPriceListSelectsIt()
    {
        storePriceLists({priceList(10, "Retail"), priceList(11, "Wholesale")});
        UserProvider users(store->db(), sharedPref());
        CategoryProvider categories(store->db());
        ProfileState page(users, categories);
        QTRY_VERIFY(categories.priceListsLoaded() && users.loginReplyRead());
        page.choosePriceList(1);
        QCOMPARE(categories.getSelectedPriceListItem()->id, 11);
        QCOMPARE(page.selectedPriceListName(), QString("Wholesale"));
        // Index 2 lies past the two lists, so the choice is ignored and Wholesale stays selected.
        page.choosePriceList(2);
        QCOMPARE(page.priceListIndex(), 1);
    }
};

QTEST_GUILESS_MAIN(TestProfile)
#include "test_profile.moc"
