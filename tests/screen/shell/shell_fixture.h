/*
 * Puts a piece of QML text into a window and hands tests its items by object name. The first scene
 * of a process registers the QML modules and picks the style before any component is made. load()
 * then builds the root, places it in the window and waits for exposure; find() searches below the
 * latest root.
 */
#pragma once

#include "my_app.h"

#include <QByteArray>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickView>
#include <QTest>

#include <memory>

// A window with the given QML scene in it, shown offscreen.
class ShellScene {
public:
    ShellScene()
    {
        // Once per run: Qt refuses a style set after the controls have been loaded.
        static const bool ready = [] {
            MyApp::registerQmlModules();
            QQuickStyle::setStyle(QStringLiteral("Material"));
            return true;
        }();
        Q_UNUSED(ready)
        m_view.engine()->addImportPath(QStringLiteral("qrc:/"));
        m_view.resize(480, 640);
    }

    // Returns null on a QML error or an unexposed window. The previous root is deleted only after
    // the new one has been created.
    QQuickItem* load(const QByteArray& qml)
    {
        QQmlComponent component(m_view.engine());
        component.setData(qml, QUrl(QStringLiteral("qrc:/shell-test/Scene.qml")));
        auto* item = qobject_cast<QQuickItem*>(component.create());
        if (!item) {
            qWarning().noquote() << component.errorString();
            return nullptr;
        }
        m_root.reset(item);
        item->setParentItem(m_view.contentItem());
        item->setSize(m_view.size());
        m_view.show();
        if (!QTest::qWaitForWindowExposed(&m_view))
            return nullptr;
        return item;
    }

    QQuickView& view() { return m_view; }
    QQmlEngine& engine() { return *m_view.engine(); }

    template <class T = QQuickItem> T* find(const char* objectName) const
    {
        return m_root ? m_root->findChild<T*>(QString::fromLatin1(objectName)) : nullptr;
    }

private:
    QQuickView m_view;
    // Declared after the view, so it is destroyed first, while its engine still exists.
    std::unique_ptr<QQuickItem> m_root;
};
