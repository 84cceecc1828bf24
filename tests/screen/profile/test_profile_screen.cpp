#include <QQuickStyle>
#include <QTest>

#include <memory>

#include "../app_scene.h"
#include "session_fixture.h"
#include "state/category_provider.h"
#include "state/user_provider.h"
#include "storage/database/my_database.h"

// The More tab of the real application offscreen: the cashiers, the price list and the login reply
// stored as opening a shop leaves them.
class TestProfileScreen : public QObject {
    Q_OBJECT

    static constexpr const char* kProfilePage = "qrc:/VeltPos/Screens/profile/ProfilePage.qml";

    std::unique_ptr<SessionFixture> fixture;
    std::unique_ptr<AppScene> scene;

    QString textOf(const char* name) const { return scene->find(name)->property("text").toString(); }

    static void storeShopData()
    {
        auto user = [](std::int64_t id, const char* name) {
            User u;
            u.id = id;
            u.name = name;
            u.pos_security_pin = false;
            return u;
        };
        std::vector<User> users{user(1, "Kim"), user(2, "Ana Ruiz")};
        MyDatabase::db().insertUsers(users).waitForFinished();
        PriceListItem retail;
        retail.id = 10;
        retail.name = "Retail";
        MyDatabase::db().insertPriceList({retail}).waitForFinished();
        LoginResponse agent;
        agent.agent_name = "Ana Ruiz";
        MySharedPref().saveAgentData(agent);
    }

private slots:
    void initTestCase()
    {
        QQuickStyle::setStyle(QStringLiteral("Material"));
        fixture = std::make_unique<SessionFixture>();
        storeShopData();
        scene = std::make_unique<AppScene>();
        QVERIFY(scene->start(fixture->dataDir.path(), 800, 600));
        QVERIFY(scene->push(kProfilePage, "profilePage"));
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
        QCOMPARE(textOf("profileInitials"), QString("AR"));
        QCOMPARE(scene->find("cashierSelect")->property("displayText").toString(), QString("Ana Ruiz"));
        QCOMPARE(scene->find("profileCircle")->y(), 100.0);
        QCOMPARE(scene->find("profileBand")->height(), 150.0);
    }

    void oneStoredPriceListCannotBeOpened()
    {
        QQuickItem* priceLists = scene->find("priceListSelect");
        QTRY_COMPARE(priceLists->property("displayText").toString(), QString("Retail"));
        QVERIFY(!priceLists->isEnabled());
        scene->click("priceListSelect");
        QTest::qWait(50);
        QVERIFY(!scene->shown("priceListOption_0"));
        QCOMPARE(CategoryProvider::instance().selectedPriceList(), 0);
    }

    void choosingAnotherCashierChangesNameAndInitials()
    {
        scene->click("cashierSelect");
        auto* menu = scene->find("cashierSelect")->property("popup").value<QObject*>();
        QTRY_VERIFY(menu->property("opened").toBool());
        QVERIFY(scene->find("cashierOption_1")->property("highlighted").toBool());
        QVERIFY(!scene->find("cashierOption_0")->property("highlighted").toBool());
        // Both entries fit under the limit of a 3.5th of the window's height.
        const double menuHeight = menu->property("height").toDouble();
        QVERIFY(menuHeight >= 2 * scene->find("cashierOption_0")->height());
        QVERIFY(menuHeight <= 600 / 3.5);
        scene->click("cashierOption_0");
        QTRY_COMPARE(textOf("profileName"), QString("Kim"));
        QCOMPARE(textOf("profileInitials"), QString("KK"));
        QCOMPARE(UserProvider::instance().selected()->id, 1);
    }
};

QTEST_MAIN(TestProfileScreen)
#include "test_profile_screen.moc"
