/*
 * Loads small QML scenes to check that the state objects can be reached from QML, and that
 * UserProvider there is the same object as the C++ instance. initTestCase first points the
 * settings at a temporary directory, so the store starts out empty. Qt Test runs the slots in
 * declaration order, which matters here: the first test needs a directory in which no database has
 * been opened yet.
 */
#include "shell_fixture.h"

#include "state/user_provider.h"
#include "storage/database/my_database.h"
#include "utils/app_settings.h"

#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>

class TestStateObjects : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dataDir;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dataDir.isValid());
        AppSettings settings;
        settings.dataDir = m_dataDir.path();
        // Must come before anything opens the database, because the first test expects the file to
        // appear in this directory.
        AppSettings::setCurrent(settings);
    }

    void lookingUpUserProviderCreatesTheDatabase()
    {
        const QString databaseFile = QDir(m_dataDir.path()).filePath(QStringLiteral("velt_pos_database.db"));
        QVERIFY(!QFileInfo::exists(databaseFile));

        ShellScene scene;
        QQuickItem* root =
            scene.load("import QtQuick\nimport VeltPos.Widgets\n"
                       "Item { property var users: UserProvider; property int cashiers: UserProvider.count"
                       "; property bool loaded: UserProvider.loaded }");
        QVERIFY(root);
        auto* provider = root->property("users").value<UserProvider*>();
        QCOMPARE(provider, &UserProvider::instance());

        // Loading finishes after the scene is built, so this keeps the event loop running until
        // the flag is set. The count of 0 means something only after that.
        QTRY_VERIFY(root->property("loaded").toBool());
        QCOMPARE(root->property("cashiers").toInt(), 0);
        QVERIFY(provider->users().empty());
        QCOMPARE(QFileInfo(MyDatabase::db().filePath()).absoluteFilePath(),
                 QFileInfo(databaseFile).absoluteFilePath());
        QVERIFY(QFileInfo::exists(databaseFile));
    }

    void everyStateObjectIsOneInstance()
    {
        ShellScene scene;
        QQuickItem* root = scene.load(R"(
import QtQuick
import VeltPos.Widgets
Item {
    property var first: [OrderProvider, CartCountNotifier, CategoryProvider, CountryNotifier,
                         SearchProvider, UserProvider, PaymentProvider, HoldCartProvider]
    property bool categoriesRead: CategoryProvider.categoriesLoaded && CategoryProvider.priceListsLoaded
    property bool cartRead: CartCountNotifier.loaded
}
)");
        QVERIFY(root);
        const QVariantList objects = root->property("first").toList();
        QCOMPARE(objects.size(), 8);
        for (const QVariant& object : objects)
            QVERIFY(object.value<QObject*>());
        // Index 5 is UserProvider's place in the QML list above; reordering that list means
        // changing this index.
        QCOMPARE(objects[5].value<QObject*>(), &UserProvider::instance());
        QTRY_VERIFY(root->property("categoriesRead").toBool());
        QTRY_VERIFY(root->property("cartRead").toBool());
    }
};

QTEST_MAIN(TestStateObjects)
#include "test_state_objects.moc"
