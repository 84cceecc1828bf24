#pragma once

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <memory>

#include "../item_tree.h"
#include "customWidgets/navigator.h"
#include "my_app.h"
#include "session_fixture.h"

// The real application offscreen over the fixture's data folder, waiting on its first screen, so a
// test can push the page it looks at and drive it by object name.
struct AppScene {
    // The window goes first: its items belong to the engine.
    std::unique_ptr<QQmlEngine> engine = std::make_unique<QQmlEngine>();
    std::unique_ptr<QQuickWindow> window = std::make_unique<QQuickWindow>();

    // Starts the app; the first start of a data folder ends on the login page.
    bool start(const SessionFixture& fixture, int width, int height)
    {
        window->resize(width, height);
        if (MyApp::start(*engine, *window, fixture.dataDir.path()))
            return false;
        window->show();
        window->requestActivate();
        return QTest::qWaitForWindowActive(window.get()) && waitForPage("loginPage");
    }

    // Pages take input once the stack's transition is over.
    static bool waitForPage(const char* name)
    {
        if (!QTest::qWaitFor([&] { return currentPageName() == QLatin1String(name); }, 20000))
            return false;
        return QTest::qWaitFor([] { return !Navigator::instance().stackView()->property("busy").toBool(); });
    }

    bool push(const char* url, const char* name)
    {
        return Navigator::instance().push(QUrl(QString::fromLatin1(url))) && waitForPage(name);
    }

    QQuickItem* find(const QString& name) const
    {
        if (QQuickItem* found = findItem(Navigator::instance().currentItem(), name))
            return found;
        return findItem(window->contentItem(), name);
    }

    bool shown(const QString& name) const
    {
        QQuickItem* item = find(name);
        return item && item->isVisible();
    }

    void click(const QString& name)
    {
        QQuickItem* item = find(name);
        QVERIFY2(item && item->isVisible(), qPrintable(name + " is not shown"));
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, centre.toPoint());
    }
};
