/*
 * Checks the saved preferences of the till through MySharedPref, together with the PreferenceStore
 * and LoginKeyVault beneath it. Run builds all three over one data folder, and opening a second
 * Run on the same folder plays a restart. Ordinary values are expected in preferences.ini, while
 * the login key must stay out of that file and out of the log. The case without a credential store
 * needs its own environment, so the program starts itself again as a child process, and main
 * chooses between child and test suite by an environment variable.
 */
#include <QCoreApplication>
#include <QLoggingCategory>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <QCoroTask>

#include <memory>
#include <optional>

#include "log_capture.h"
#include "storage/SharedPref/login_key_vault.h"
#include "storage/SharedPref/my_shared_pref.h"
#include "storage/SharedPref/preference_store.h"
#include "utils/app_settings.h"

namespace {

// Keys that must be gone after logout. The spellings are the stored ones, AGEBNT_PROFILE_IMAGE and
// CURRENCY_POSTION included: a corrected spelling here would be absent anyway, and the check would
// pass without testing anything.
const char* const allKeys[] = {"LOGIN_KEY",
                               "D_IS_LOGGED",
                               "ORDER_PREFIX",
                               "ORDER_LIMIT",
                               "USER_ID",
                               "AGENT_ID",
                               "AGEBNT_PROFILE_IMAGE",
                               "AGENT_NAME",
                               "AGENT_EMAIL",
                               "AGENT_LANG",
                               "SHOP_NAME",
                               "SHOP_ID",
                               "CURRENCY_SYMBOL",
                               "CURRENCY_POSTION",
                               "SESSION_ID",
                               "LAST_ORDER_ID",
                               "LOGIN_NUMBER",
                               "APP_OPENED",
                               "CONFIG_ID",
                               "TOTAL_CASH",
                               "TOTAL_BANK"};

// The store and vault of one data folder, as one run of the till sees them.
struct Run {
    explicit Run(const QString& dataDir)
        : store(std::make_shared<PreferenceStore>(dataDir))
        , vault(LoginKeyVault::forDataDir(dataDir))
        , pref(store, vault)
    {
        // Blocks until loading ends, so that tests can use the getters straight after
        // construction. The wait spins an event loop and therefore needs the application object
        // from main.
        QCoro::waitFor(pref.load());
    }
    // Waits for login key operations still under way, so that the next Run on the same folder
    // finds their result.
    ~Run() { QCoro::waitFor(pref.settle()); }

    // pref is built from store and vault, so both must stay declared above it.
    std::shared_ptr<PreferenceStore> store;
    std::shared_ptr<LoginKeyVault> vault;
    MySharedPref pref;
};

bool secretServiceRequired()
{
    // An unset or non-numeric variable reads as 0, so only the value 1 turns an unreachable Secret
    // Service from a skip into a failure.
    return qEnvironmentVariableIntValue("POS_REQUIRE_SECRET_SERVICE") == 1;
}

QString fileText(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened gives the same empty text as an empty one. Check for content
    // before concluding from this text that something is not in the file.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

LoginResponse agent()
{
    LoginResponse reply;
    // The two ids differ, 7 and 70, so that storing one under the other's key shows up.
    reply.user_id = 7;
    reply.agent_id = 70;
    reply.agentProfileImage = "https://erp.example/img/7.png";
    reply.agent_name = "Ana";
    reply.agent_email = "ana@example.com";
    reply.agent_lang = "es_ES";
    return reply;
}

POSConfig shop()
{
    POSConfig config;
    config.id = 3;
    config.name = "Centro";
    Currency euro;
    euro.symbol = "€";
    euro.position = "after";
    Currency dollar;
    dollar.symbol = "$";
    dollar.position = "before";
    // The order matters: the tests expect the first entry, "€" placed "after", and the two
    // currencies differ in both fields so that a mix is noticed.
    config.currency = {euro, dollar};
    return config;
}

void fillEveryKey(MySharedPref& pref)
{
    SplashResponse splash;
    splash.order_prefix = "POS";
    splash.syc_order_limit = 50;
    Session session;
    session.session_id = 11;
    session.login_number = 4;
    pref.setLoginKey("eyJsb2dpbiI6ImFuYSJ9");
    pref.setIsLoggedIn();
    pref.setInitalData(splash);
    pref.saveAgentData(agent());
    pref.saveShopNameAndId(shop());
    pref.saveSession(session);
    pref.saveLastOrderId(12);
    pref.setAppOpened(true);
    pref.setConfigId(3);
    pref.setTotalCash(150.25);
    // The sum is 0.30000000000000004 as a double, a value that needs 17 significant digits to be
    // written out exactly.
    pref.setTotalBank(0.1 + 0.2);
}

// Run as a child process with no session bus: the login key must still work for the run.
int childWithoutCredentialStore(const QString& dataDir)
{
    Run run(dataDir);
    run.pref.setLoginKey("child-secret-1");
    run.pref.setIsLoggedIn();
    // The exit code tells which step failed: 2 for the first key, 3 for the state after logout and
    // a new login. The parent accepts only 0.
    if (run.pref.getLoginKey() != "child-secret-1")
        return 2;
    run.pref.setLoginKey("child-secret-2");
    // A logout between two keys checks that removing the key held in memory does not block a later
    // one.
    run.pref.logout();
    run.pref.setLoginKey("child-secret-3");
    run.pref.setIsLoggedIn();
    if (run.pref.getLoginKey() != "child-secret-3" || run.vault->storeAvailable())
        return 3;
    // Writes the file before the process ends, because the parent looks for D_IS_LOGGED in it.
    run.store->sync();
    return 0;
}

} // namespace

// Each private slot is one test, except initTestCase, which runs first, and the slot ending in
// _data, which supplies the rows for its namesake.
class TestMySharedPref : public QObject {
    Q_OBJECT

private slots:
    // The store's debug lines are off by default; these tests read them.
    void initTestCase() { QLoggingCategory::setFilterRules(QStringLiteral("pos.prefs.debug=true")); }

    void freshFolderGivesDefaults()
    {
        // Declared before the Run that uses it and so destroyed after it: the folder is still
        // there while the Run settles and closes.
        QTemporaryDir dir;
        Run run(dir.path());
        const MySharedPref& pref = run.pref;
        QCOMPARE(pref.isLoggedIn(), false);
        QCOMPARE(pref.getShopId(), 0);
        QCOMPARE(pref.getTotalCash(), 0.0);
        QCOMPARE(pref.getLoginKey(), QString(""));
        QCOMPARE(pref.getTotalBank(), 0.0);
        QCOMPARE(pref.getConfigId(), 0);
        QCOMPARE(pref.getSessionId(), 0);
        QCOMPARE(pref.getLoginNumber(), 0);
        QCOMPARE(pref.getUserId(), 0);
        QCOMPARE(pref.getLastOrderId(), 0);
        QCOMPARE(pref.getAppOpened(), false);
        QCOMPARE(pref.getsAgentName(), QString(""));
        const LoginResponse user = pref.getUserData();
        // An unset text comes back as an empty string, not as an absent value, whereas user_id
        // stays absent. getUserId reports the same unset id as 0.
        QCOMPARE(user.agent_email, std::optional<std::string>(""));
        QCOMPARE(user.user_id, std::nullopt);
    }

    void valuesAreReadAtOnceAndSurviveRestart()
    {
        QTemporaryDir dir;
        // Used twice, right after writing and again after the restart, so both states are held to
        // the same values.
        auto check = [](const MySharedPref& pref) {
            QCOMPARE(pref.getUserId(), 7);
            QCOMPARE(pref.getsAgentName(), QString("Ana"));
            QCOMPARE(pref.getShopId(), 3);
            QCOMPARE(pref.getSessionId(), 11);
            QCOMPARE(pref.getLoginNumber(), 4);
            QCOMPARE(pref.getLastOrderId(), 12);
            QCOMPARE(pref.getAppOpened(), true);
            QCOMPARE(pref.getConfigId(), 3);
            QCOMPARE(pref.getTotalCash(), 150.25);
            QCOMPARE(pref.getTotalBank(), 0.1 + 0.2);
            const LoginResponse user = pref.getUserData();
            QCOMPARE(user.agentProfileImage, std::optional<std::string>("https://erp.example/img/7.png"));
            QCOMPARE(user.agent_email, std::optional<std::string>("ana@example.com"));
            // These two fields stay unset in the returned record although saveAgentData was given
            // them. The stored 70 and "es_ES" are checked on the store itself further down.
            QCOMPARE(user.agent_id, std::nullopt);
            QCOMPARE(user.agent_lang, std::nullopt);
        };
        {
            Run run(dir.path());
            fillEveryKey(run.pref);
            check(run.pref);
            // A failed QCOMPARE inside the lambda returns from the lambda only, so the test has to
            // ask for the failure and stop by itself.
            if (QTest::currentTestFailed())
                return;
        }
        // The first Run has left its scope by now, so these values come from what it left behind
        // and not from its memory.
        Run restarted(dir.path());
        check(restarted.pref);
        const PreferenceStore& store = *restarted.store;
        QCOMPARE(store.boolean("D_IS_LOGGED"), true);
        QCOMPARE(store.text("ORDER_PREFIX"), QString("POS"));
        QCOMPARE(store.integer("ORDER_LIMIT"), 50);
        QCOMPARE(store.integer("AGENT_ID"), 70);
        QCOMPARE(store.text("AGENT_LANG"), QString("es_ES"));
        QCOMPARE(store.text("SHOP_NAME"), QString("Centro"));
        // The login key may lie in the credential store, which deleting the temporary folder does
        // not touch. Logging out removes it there too.
        restarted.pref.logout();
    }

    void absentRecordFieldsAreStoredAsDefaults()
    {
        QTemporaryDir dir;
        Run run(dir.path());
        LoginResponse noEmail = agent();
        noEmail.agent_email.reset();
        run.pref.saveAgentData(noEmail);
        run.pref.setInitalData(SplashResponse{});
        run.pref.saveSession(Session{});
        POSConfig bare;
        // One blank Currency, so the case is a currency without symbol and position, not a shop
        // without currencies.
        bare.currency = {Currency{}};
        run.pref.saveShopNameAndId(bare);

        const PreferenceStore& store = *run.store;
        for (const char* key : {"USER_ID", "AGENT_ID", "AGEBNT_PROFILE_IMAGE", "AGENT_NAME", "AGENT_EMAIL",
                                "AGENT_LANG", "ORDER_PREFIX", "ORDER_LIMIT", "SESSION_ID", "LOGIN_NUMBER",
                                "SHOP_NAME", "SHOP_ID", "CURRENCY_SYMBOL", "CURRENCY_POSTION"})
            QVERIFY2(store.contains(key), key);
        // The fallbacks "absent" and -1 differ from the stored defaults "" and 0, so a key that
        // was skipped cannot pass for one stored with its default.
        QCOMPARE(store.text("AGENT_EMAIL", "absent"), QString(""));
        QCOMPARE(run.pref.getUserData().agent_email, std::optional<std::string>(""));
        QCOMPARE(store.integer("ORDER_LIMIT", -1), 0);
        QCOMPARE(store.text("CURRENCY_POSTION", "absent"), QString(""));
    }

    void loggedInFlagWithoutLoginKeyMeansLoggedOut()
    {
        QTemporaryDir dir;
        Run run(dir.path());
        // Written straight to the store, past MySharedPref, to get the flag without a login key.
        run.store->setBoolean("D_IS_LOGGED", true);
        // Starts after loading, so the count covers only what isLoggedIn reports.
        LogCapture log;
        QCOMPARE(run.pref.isLoggedIn(), false);
        QCOMPARE(log.count("login key is gone"), 1);
        // The flag is not set again: a key was all that was lacking.
        run.pref.setLoginKey("a-key");
        QCOMPARE(run.pref.isLoggedIn(), true);
        run.pref.logout();
    }

    void shopKeepsItsFirstCurrency()
    {
        QTemporaryDir dir;
        {
            Run run(dir.path());
            run.pref.saveShopNameAndId(shop());
        }
        Run restarted(dir.path());
        QCOMPARE(restarted.store->text("CURRENCY_SYMBOL"), QString("€"));
        QCOMPARE(restarted.store->text("CURRENCY_POSTION"), QString("after"));
        QCOMPARE(restarted.pref.getShopId(), 3);
    }

    void logoutRemovesEveryKey()
    {
        QTemporaryDir dir;
        {
            Run run(dir.path());
            fillEveryKey(run.pref);
            run.pref.logout();
            // Checked here in the running store and again below after a restart, since a removal
            // that reached only memory would bring the values back.
            for (const char* key : allKeys)
                QVERIFY2(!run.store->contains(key), key);
            QCOMPARE(run.pref.getLoginKey(), QString(""));
            QCOMPARE(run.pref.isLoggedIn(), false);
            QCOMPARE(run.pref.getTotalCash(), 0.0);
            QCOMPARE(run.pref.getLastOrderId(), 0);
        }
        Run restarted(dir.path());
        for (const char* key : allKeys)
            QVERIFY2(!restarted.store->contains(key), key);
        QCOMPARE(restarted.pref.getLoginKey(), QString(""));
    }

    void instancesShareTheStoreOfTheDataFolder()
    {
        QTemporaryDir first;
        QTemporaryDir second;
        AppSettings settings;
        settings.dataDir = first.path();
        AppSettings::setCurrent(settings);
        // This temporary is gone before the next line builds another, so the 5 has to travel
        // through the store of the folder and not through the object.
        MySharedPref().saveLastOrderId(5);
        QCOMPARE(MySharedPref().getLastOrderId(), 5);

        settings.dataDir = second.path();
        // The current settings outlive the test. A test that builds MySharedPref without arguments
        // has to set its own folder first, as the next one does.
        AppSettings::setCurrent(settings);
        QCOMPARE(MySharedPref().getLastOrderId(), 0);
    }

    void aNormalQuitWaitsForTheCredentialStore()
    {
        QTemporaryDir dir;
        AppSettings settings;
        settings.dataDir = dir.path();
        AppSettings::setCurrent(settings);
        // Has to come before the event loop runs, as the wait belongs to quitting it.
        MySharedPref::settleWhenQuitting();
        MySharedPref pref;
        QCoro::waitFor(pref.load());
        // Without a credential store the key lives in memory only: there is nothing to wait for.
        if (!LoginKeyVault::shared()->storeAvailable()) {
            if (secretServiceRequired())
                QFAIL("the Secret Service did not answer");
            QSKIP("no Secret Service in this session");
        }
        pref.setLoginKey("last-key-before-closing");
        // Shows that the write is still under way. Without this, the last check could pass on a
        // write that had finished before the quit.
        QVERIFY(LoginKeyVault::shared()->busy());
        // Quitting has no effect before exec has started, so the call is queued and runs as soon
        // as the loop turns.
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        QCoreApplication::exec();
        QVERIFY(!LoginKeyVault::shared()->busy());
    }

    void logCustomWritesTagAndText_data()
    {
        QTest::addColumn<QString>("expected");
        QTest::newRow("text") << "MySharedPref-> hello";
        QTest::newRow("bool") << "MySharedPref-> true";
        QTest::newRow("int") << "MySharedPref-> 42";
        QTest::newRow("double") << "MySharedPref-> 2.5";
        // A record is expected to log its type name alone, which keeps the agent's name and e-mail
        // out of the log.
        QTest::newRow("record") << "MySharedPref-> LoginResponse";
    }

    void logCustomWritesTagAndText()
    {
        QFETCH(QString, expected);
        // The row name selects the argument, because each call needs a value of a different C++
        // type. A row with an unlisted name falls through to the record.
        const QString row = QTest::currentDataTag();
        LogCapture log;
        if (row == "text")
            MySharedPref::logCustom(QString("hello"));
        else if (row == "bool")
            MySharedPref::logCustom(true);
        else if (row == "int")
            MySharedPref::logCustom(42);
        else if (row == "double")
            MySharedPref::logCustom(2.5);
        else
            MySharedPref::logCustom(agent());
        // Comparing the whole list also catches a second, unwanted message.
        QCOMPARE(LogCapture::messages(), QStringList{expected});
    }

    void gettersThatLogSayTheirValue()
    {
        QTemporaryDir dir;
        Run run(dir.path());
        run.pref.saveLastOrderId(8);
        LogCapture log;
        run.pref.isLoggedIn();
        run.pref.getLastOrderId();
        // Both the order and the number of messages count. The extra parentheses keep the macro
        // from splitting the list at its comma.
        QCOMPARE(LogCapture::messages(), (QStringList{"MySharedPref-> false", "MySharedPref-> 8"}));
    }

    void loginKeyStaysOutOfFileAndLogAndLivesInTheCredentialStore()
    {
        QTemporaryDir dir;
        const QString key = "eyJsb2dpbiI6ImFuYSIsInB3ZCI6InMzY3IzdCJ9";
        // Opened before the first Run so that saving, closing, loading and logging out are all
        // covered by the searches for the key.
        LogCapture log;
        {
            Run run(dir.path());
            // Replaced at once by the next call. The later key must win, and neither may show up
            // in the log.
            run.pref.setLoginKey("older-key");
            run.pref.setLoginKey(key);
            run.pref.setIsLoggedIn();
            QCOMPARE(run.pref.getLoginKey(), key);
            QVERIFY(run.store->sync());
        }
        // An unreadable file gives empty text, in which the key would not be found either, so
        // content is required first.
        QVERIFY(!fileText(dir.filePath("preferences.ini")).isEmpty());
        QVERIFY(!fileText(dir.filePath("preferences.ini")).contains(key));

        Run restarted(dir.path());
        QVERIFY(!log.all().contains(key));
        QVERIFY(!log.all().contains("older-key"));
        if (!restarted.vault->storeAvailable()) {
            // The flag came back from the file but the key lived only in the first Run's memory,
            // so the restart counts as logged out.
            QCOMPARE(restarted.pref.isLoggedIn(), false);
            if (secretServiceRequired())
                QFAIL("the Secret Service did not answer");
            QSKIP("no Secret Service in this session");
        }
        QCOMPARE(restarted.pref.getLoginKey(), key);
        QCOMPARE(restarted.pref.isLoggedIn(), true);

        // A write issued while the start-up read is still out wins over what that read returns.
        {
            auto vault = LoginKeyVault::forDataDir(dir.path());
            // Deliberately not awaited yet. Waiting here would complete the read before setValue,
            // and the two would no longer overlap.
            QCoro::Task<void> loading = vault->load();
            vault->setValue("newer-key");
            QCoro::waitFor(std::move(loading));
            QCOMPARE(vault->value(), QString("newer-key"));
            // Removal and write are issued back to back without waiting, so they must take effect
            // in the order of the calls: "last-key" has to remain.
            vault->remove();
            vault->setValue("last-key");
            // Without this wait the Run below could read the credential store before the write has
            // arrived.
            QCoro::waitFor(vault->settle());
        }
        QCOMPARE(Run(dir.path()).pref.getLoginKey(), QString("last-key"));

        restarted.pref.logout();
        // The removal must be complete before a new Run looks for the key, otherwise it could
        // still find "last-key".
        QCoro::waitFor(restarted.pref.settle());
        QCOMPARE(Run(dir.path()).pref.getLoginKey(), QString(""));
        QVERIFY(!log.all().contains(key));
    }

    void loginKeyWorksInMemoryWithoutCredentialStore()
    {
        QTemporaryDir dir;
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Points to a socket that does not exist in the fresh folder, so connecting to the session
        // bus fails.
        environment.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + dir.filePath("no-bus"));
        // D-Bus clients can also look up a session bus through the X display, so that way is
        // closed too.
        environment.remove("DISPLAY");
        // This variable is what makes main run the child's part in place of the tests.
        environment.insert("POS_PREFS_CHILD_DATA_DIR", dir.path());
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(), {});
        // The limit is in milliseconds, one minute. A timeout or a failed start gives false.
        QVERIFY(child.waitForFinished(60000));
        const QString output =
            QString::fromUtf8(child.readAllStandardOutput() + child.readAllStandardError());
        // A crashed process has no meaningful exit code, so the exit status is checked as well.
        // The output is printed on failure.
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, qPrintable(output));
        // The child sets three keys, yet the message must appear once and not once per key.
        QCOMPARE(output.count("Login key:"), 1);
        QVERIFY2(!output.contains("child-secret"), qPrintable(output));
        const QString file = fileText(dir.filePath("preferences.ini"));
        // Proves that the file was written, so that not finding the secret on the next line means
        // something.
        QVERIFY(file.contains("D_IS_LOGGED"));
        QVERIFY(!file.contains("child-secret"));
    }
};

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString childDataDir = qEnvironmentVariable("POS_PREFS_CHILD_DATA_DIR");
    // Comes before the tests are started: otherwise the child would run the whole suite and start
    // further children. The application object already exists, as Run needs its event loop.
    if (!childDataDir.isEmpty())
        return childWithoutCredentialStore(childDataDir);
    TestMySharedPref test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_my_shared_pref.moc"
