#pragma once

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <memory>

#include "customWidgets/navigator.h"
#include "item_tree.h"
#include "my_app.h"
#include "screens/common/background_work.h"
#include "screens/common/pages.h"

// The real application offscreen over a data folder, so a test can wait for its pages, push the page
// it looks at and drive it by object name.
struct AppScene {
    // The window goes first: its items belong to the engine.
    std::unique_ptr<QQmlEngine> engine = std::make_unique<QQmlEngine>();
    std::unique_ptr<QQuickWindow> window = std::make_unique<QQuickWindow>();

    // Downloads the scene started end before the next scene, or the run, goes on.
    ~AppScene() { BackgroundWork::settle(std::chrono::seconds(10)); }

    // Starts the app and waits for its first page (the first start of a data folder ends on the login
    // page); without a page name it only waits for the window.
    bool start(const QString& dataDir, int width, int height, const char* firstPage = "loginPage")
    {
        window->resize(width, height);
        if (MyApp::start(*engine, *window, dataDir))
            return false;
        window->show();
        window->requestActivate();
        return QTest::qWaitForWindowActive(window.get()) && (!firstPage || waitForPage(firstPage));
    }

    // Pages take input once the stack's transition is over.
    static bool waitForPage(const char* name)
    {
        if (!QTest::qWaitFor([&] { return currentPageName() == QLatin1String(name); }, 20000))
            return false;
        return QTest::qWaitFor([] { return !Navigator::instance().stackView()->property("busy").toBool(); });
    }

    bool push(Pages::Page page, const char* name)
    {
        return Navigator::instance().push(page) && waitForPage(name);
    }

    // Dialogs live in the window's overlay, outside the page.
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

    // A click in the middle of a shown item.
    void click(QQuickItem* item)
    {
        QVERIFY(item && item->isVisible());
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, centre.toPoint());
    }

    void click(const QString& name)
    {
        QVERIFY2(shown(name), qPrintable(name + " is not shown"));
        click(find(name));
    }

    void type(const QString& text)
    {
        for (const QChar c : text)
            QTest::keyClick(window.get(), c.toLatin1());
    }
};
