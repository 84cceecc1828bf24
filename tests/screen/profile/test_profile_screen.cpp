/*
 * Checks the choice of cashier and price list on the profile page through taps, typing and the
 * providers behind it. Unlike a suite with a new start per test, one fixture and one scene serve
 * all tests here, so what one test selects or stores is still there in the next. Qt Test runs them
 * in the order they are declared, and that order matters: the login's cashier is checked before
 * another is chosen, and the single price list before a second is added.
 */
#include <QQuickStyle>
#include <QTest>

#include <memory>

#include "../app_scene.h"
#include "customWidgets/message_bar.h"
#include "session_fixture.h"
#include "state/category_provider.h"
#include "state/user_provider.h"
#include "storage/database/my_database.h"

// The More tab of the real application offscreen: the cashiers, the price list and the login reply
// stored as opening a shop leaves them.
class TestProfileScreen : public QObject {
    Q_OBJECT


    std::unique_ptr<SessionFixture> fixture;
    // Declared after the fixture so that the application is destroyed before the data it runs on.
    std::unique_ptr<AppScene> scene;

    // Reads the "text" property by name, which works for any kind of item that has one. The item
    // must be in the scene, as the result of find() is used directly.
    QString textOf(const char* name) const { return scene->find(name)->property("text").toString(); }

    // Must run before the scene starts, so the application finds the data as it would after a shop
    // was opened. The inserts run asynchronously; waiting for each one keeps the start from
    // reading half of it.
    static void storeShopData()
    {
        // The PIN field holds either false, for a cashier without a PIN, or the digits as a
        // string.
        auto user = [](std::int64_t id, const char* name) {
            User u;
            u.id = id;
            u.name = name;
            u.pos_security_pin = false;
            return u;
        };
        User lee = user(3, "Lee Park");
        lee.pos_security_pin = "1234";
        // The order of this list gives the option numbers used below: 0 is Kim, 1 is Ana Ruiz, 2
        // is Lee Park. The ids run one higher.
        std::vector<User> users{user(1, "Kim"), user(2, "Ana Ruiz"), lee};
        MyDatabase::db().insertUsers(users).waitForFinished();
        PriceListItem retail;
        retail.id = 10;
        retail.name = "Retail";
        MyDatabase::db().insertPriceList({retail}).waitForFinished();
        LoginResponse agent;
        // The reply carries the name alone, and it equals a stored cashier's; that is how the page
        // comes to show Ana Ruiz as selected.
        agent.agent_name = "Ana Ruiz";
        MySharedPref().saveAgentData(agent);
    }

private slots:
    void initTestCase()
    {
        // The style has to be chosen before the first QML with Qt Quick Controls is loaded; later
        // calls have no effect.
        QQuickStyle::setStyle(QStringLiteral("Material"));
        fixture = std::make_unique<SessionFixture>();
        storeShopData();
        scene = std::make_unique<AppScene>();
        QVERIFY(scene->start(fixture->dataDir.path(), 800, 600));
        QVERIFY(scene->push(Pages::Profile, "profilePage"));
    }

    void cleanupTestCase()
    {
        scene.reset();
        fixture.reset();
    }

    void theAgentIsTheCashierOnceTheLoginReplyIsRead()
    {
        QTRY_VERIFY(scene->shown("profileName"));
        QTRY_COMPARE(textOf("profileName"), QString("Ana Ruiz"));
        // One letter from each word of the name: Ana Ruiz gives AR.
        QCOMPARE(textOf("profileInitials"), QString("AR"));
        QCOMPARE(scene->find("cashierSelect")->property("displayText").toString(), QString("Ana Ruiz"));
        QCOMPARE(scene->find("profileCircle")->y(), 100.0);
        QCOMPARE(scene->find("profileBand")->height(), 150.0);
    }

    // Holds while a single price list is stored, so it has to run before priceListOptions() adds
    // another.
    void oneStoredPriceListCannotBeOpened()
    {
        QQuickItem* priceLists = scene->find("priceListSelect");
        QTRY_COMPARE(priceLists->property("displayText").toString(), QString("Retail"));
        QVERIFY(!priceLists->isEnabled());
        scene->click("priceListSelect");
        // A list that opens is visible within the click.
        QVERIFY(!priceLists->property("popup").value<QObject*>()->property("visible").toBool());
        QVERIFY(!scene->shown("priceListOption_0"));
        QCOMPARE(CategoryProvider::instance().selectedPriceList(), 0);
    }

    void choosingAnotherCashierChangesNameAndInitials()
    {
        scene->click("cashierSelect");
        auto* menu = scene->find("cashierSelect")->property("popup").value<QObject*>();
        // "opened" turns true after the opening transition has ended, so the taps below meet a
        // menu that stands still.
        QTRY_VERIFY(menu->property("opened").toBool());
        // The highlight marks the current cashier, Ana Ruiz at 1, and not simply the first entry.
        QVERIFY(scene->find("cashierOption_1")->property("highlighted").toBool());
        QVERIFY(!scene->find("cashierOption_0")->property("highlighted").toBool());
        // Both entries fit under the limit of a 3.5th of the window's height.
        const double menuHeight = menu->property("height").toDouble();
        QVERIFY(menuHeight >= 2 * scene->find("cashierOption_0")->height());
        // 600 is the window height passed to start(), which makes the limit about 171.4; the two
        // figures have to change together.
        QVERIFY(menuHeight <= 600 / 3.5);
        scene->click("cashierOption_0");
        QTRY_COMPARE(textOf("profileName"), QString("Kim"));
        // A name of one word gives its first letter twice.
        QCOMPARE(textOf("profileInitials"), QString("KK"));
        QCOMPARE(UserProvider::instance().selected()->id, 1);
    }

    // A cashier with a PIN takes over only with it: "cancel" and a wrong PIN keep the cashier.
    void pinDialogGuardsTheCashier()
    {
        // Read from the page, not written out, so the test holds whichever cashier the earlier
        // tests left selected.
        const QString before = textOf("profileName");
        const auto chooseLee = [this] {
            // A closing dialog still takes the taps meant for the page.
            QTRY_VERIFY(!scene->shown("pinOk"));
            scene->click("cashierSelect");
            QTRY_VERIFY(scene->shown("cashierOption_2"));
            scene->click("cashierOption_2");
            QTRY_VERIFY(scene->shown("pinOk"));
            QCOMPARE(textOf("pinCashierName"), QString("Lee Park"));
        };
        chooseLee();
        scene->click("pinCancel");
        QTRY_VERIFY(!scene->shown("pinOk"));
        QCOMPARE(textOf("profileName"), before);

        MessageBar::instance().hide();
        chooseLee();
        // The dialog is ready for typing once its field has the focus; keys sent earlier would go
        // elsewhere.
        QTRY_VERIFY(scene->find("pinField") && scene->find("pinField")->hasActiveFocus());
        scene->type("0000");
        scene->click("pinOk");
        // Nothing taps "cancel" after this, yet the next chooseLee() first waits for the dialog to
        // be gone: a wrong PIN closes it as well.
        QTRY_COMPARE(MessageBar::instance().text(), QString("Wrong PIN. The cashier was not changed."));
        QCOMPARE(textOf("profileName"), before);

        chooseLee();
        QTRY_VERIFY(scene->find("pinField") && scene->find("pinField")->hasActiveFocus());
        scene->type("1234");
        scene->click("pinOk");
        QTRY_COMPARE(textOf("profileName"), QString("Lee Park"));
        QCOMPARE(UserProvider::instance().selected()->id, 3);
        QTRY_VERIFY(!scene->shown("pinOk"));
    }

    // With two price lists the drop-down opens; the option tapped becomes the price list of the sales.
    void priceListOptions()
    {
        PriceListItem wholesale;
        wholesale.id = 11;
        wholesale.name = "Wholesale";
        MyDatabase::db().insertPriceList({wholesale}).waitForFinished();
        // The application has read the price lists already, so it must be told to read them again
        // before the new one can appear.
        CategoryProvider::instance().fetchPriceListDataFromDb();
        QQuickItem* priceLists = scene->find("priceListSelect");
        QTRY_VERIFY(priceLists->isEnabled());
        scene->click("priceListSelect");
        QTRY_VERIFY(scene->shown("priceListOption_1"));
        QCOMPARE(textOf("priceListOption_1"), QString("Wholesale"));
        scene->click("priceListOption_1");
        QTRY_COMPARE(priceLists->property("displayText").toString(), QString("Wholesale"));
        QCOMPARE(CategoryProvider::instance().selectedPriceList(), 1);
        // The provider is shared by the whole process, so the selection goes back to the first
        // list.
        CategoryProvider::instance().setSelectedPriceItem(0);
    }
};

QTEST_MAIN(TestProfileScreen)
#include "test_profile_screen.moc"
