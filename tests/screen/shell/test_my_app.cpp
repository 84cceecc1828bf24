/*
 * Runs the application's start-up steps in a test process and checks what they leave behind: the
 * language in use, the failure view, the root item in a host's window and the window title. The
 * tests that need QML make their own engine and window, while the Navigator and Tr instances are
 * shared by the whole process. Those tests set the style before they register modules or start the
 * application.
 */
#include "my_app.h"
#include "start_failure.h"

#include "navigator.h"
#include "tr.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QSignalSpy>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

// Run with the device language set to German or Arabic (see CMakeLists.txt).
class TestMyApp : public QObject {
    Q_OBJECT

private slots:
    void runsInEnglishWhateverTheDeviceSays()
    {
        // On an English device the checks below could pass even if applyLocale() did nothing, so
        // the test fails there instead.
        QVERIFY2(QLocale::system().language() != QLocale::English, qPrintable(QLocale::system().name()));
        QCOMPARE(MyApp::applyLocale(), QStringLiteral("en"));
        QCOMPARE(QLocale().language(), QLocale::English);

        QFile english(QStringLiteral(":/assets/languages/en.json"));
        QVERIFY(english.open(QIODevice::ReadOnly));
        // The expected text comes from the language file itself, so a change of wording there does
        // not break the test.
        const QJsonObject table = QJsonDocument::fromJson(english.readAll()).object();
        QCOMPARE(Tr::instance().locale(), QStringLiteral("en"));
        QVERIFY(Tr::instance().loaded());
        QCOMPARE(Tr::instance().text(QStringLiteral("cancel")), table.value("cancel").toString());
    }

    // A start-up failure is shown in a window: the message as plain text and a way to close it.
    // Offscreen nobody could see it, so nothing is shown and nothing waits.
    void startFailureView()
    {
        QQuickStyle::setStyle(QStringLiteral("Material"));
        MyApp::registerQmlModules();
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/"));
        QQuickWindow window;
        showStartFailure(engine, window, QStringLiteral("<b>no</b> server"));
        QVERIFY(!window.isVisible());

        // showStartFailure() shows nothing offscreen, so the view is built directly from its QML
        // file.
        QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/VeltPos/Main/StartFailure.qml")));
        std::unique_ptr<QObject> view(component.createWithInitialProperties(
            {{QStringLiteral("message"), QStringLiteral("<b>no</b> server")}}));
        QVERIFY2(view, qPrintable(component.errorString()));
        auto* text = view->findChild<QObject*>(QStringLiteral("startFailureText"));
        QVERIFY(text);
        QCOMPARE(text->property("text").toString(), QStringLiteral("<b>no</b> server"));
        // The text property would hold the same string if the tags were rendered, so the format
        // has to be checked on its own.
        QCOMPARE(text->property("textFormat").toInt(), int(Qt::PlainText));
        QSignalSpy closed(view.get(), SIGNAL(closeClicked()));
        // Invoking the signal by name emits it, so no mouse event is needed for a view that sits
        // in no window.
        QMetaObject::invokeMethod(view->findChild<QObject*>(QStringLiteral("startFailureClose")), "clicked");
        QCOMPARE(closed.count(), 1);
    }

    void startsTheRootInTheWindow()
    {
        QQuickStyle::setStyle(QStringLiteral("Material"));
        // Declared before the engine and the window, so the folder is removed only after both are
        // gone.
        QTemporaryDir dataDir;
        QQmlEngine engine;
        QQuickWindow window;
        window.resize(800, 600);

        QCOMPARE(MyApp::start(engine, window, dataDir.path()), std::nullopt);
        QCOMPARE(window.title(), QStringLiteral("Velt POS"));
        QVERIFY(engine.networkAccessManagerFactory());
        auto* root = window.contentItem()->findChild<QQuickItem*>(QStringLiteral("appRoot"));
        QVERIFY(root);
        auto* stack = root->findChild<QQuickItem*>(QStringLiteral("navigationStack"));
        QVERIFY(stack);
        QCOMPARE(Navigator::instance().stackView(), stack);
        // The splash page is there once its screen is built in; without it the window stays blank.
        const bool splashBuiltIn = QFile::exists(QStringLiteral(":/VeltPos/Screens/splash/SplashPage.qml"));
        QCOMPARE(Navigator::instance().depth(), splashBuiltIn ? 1 : 0);

        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The window was given 800 x 600 before start(), so the root must take its size from the
        // window.
        QCOMPARE(root->size(), QSizeF(800, 600));
    }

    // The host names its window; the application keeps that name.
    void keepsTheTitleTheHostGave()
    {
        QQuickStyle::setStyle(QStringLiteral("Material"));
        QTemporaryDir dataDir;
        QQmlEngine engine;
        QQuickWindow named;
        // The title has to be set before start(). A window without one gets "Velt POS", as
        // startsTheRootInTheWindow() checks.
        named.setTitle(QStringLiteral("Velt Kestrun POS"));
        QCOMPARE(MyApp::start(engine, named, dataDir.path()), std::nullopt);
        QCOMPARE(named.title(), QStringLiteral("Velt Kestrun POS"));
    }
};

QTEST_MAIN(TestMyApp)
#include "test_my_app.moc"
