/*
 * Hides the input method through the running application object, and gives QML one helper object
 * that C++ keeps.
 */
#include "keyboard_helper.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QJSEngine>

void KeyboardHelper::hideKeyboard()
{
    // Without a GUI application the cast gives null and nothing happens.
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        app->inputMethod()->hide();
}

KeyboardHelper* KeyboardHelper::create(QQmlEngine*, QJSEngine*)
{
    static KeyboardHelper* const instance = new KeyboardHelper;
    QJSEngine::setObjectOwnership(instance, QJSEngine::CppOwnership);
    return instance;
}
