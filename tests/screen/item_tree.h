#pragma once

#include <QColor>
#include <QQuickItem>
#include <QString>
#include <QStringList>

#include "customWidgets/navigator.h"

// Finding things in the running application's scene, shared by the screen tests.

// Delegates and open popups are found through the item tree, not the object tree.
inline QQuickItem* findItem(QQuickItem* root, const QString& name)
{
    if (!root)
        return nullptr;
    if (root->objectName() == name)
        return root;
    for (QQuickItem* child : root->childItems())
        if (QQuickItem* found = findItem(child, name))
            return found;
    return nullptr;
}

// An item that is there and visible.
inline bool shown(const QQuickItem* item)
{
    return item && item->isVisible();
}

// The objectName of the page on top of the navigation stack.
inline QString currentPageName()
{
    QQuickItem* page = Navigator::instance().currentItem();
    return page ? page->objectName() : QString();
}

// The text an item shows, or "<missing>" when there is no such item.
inline QString textOf(QQuickItem* item)
{
    return item ? item->property("text").toString() : QStringLiteral("<missing>");
}

// The texts drawn dark among the visible texts under `root`, e.g. those of a title bar, which must
// all be light on its primary colour.
inline QStringList darkTextsIn(QQuickItem* root)
{
    QStringList dark;
    if (!root || !root->isVisible())
        return dark;
    if (root->inherits("QQuickText") && !root->property("text").toString().isEmpty() &&
        root->property("color").value<QColor>().lightnessF() < 0.5)
        dark << root->property("text").toString();
    for (QQuickItem* child : root->childItems())
        dark << darkTextsIn(child);
    return dark;
}

// The title bar of the page on top of the navigation stack.
inline QQuickItem* currentHeader()
{
    QQuickItem* page = Navigator::instance().currentItem();
    return page ? page->property("header").value<QQuickItem*>() : nullptr;
}
