#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

// Puts the on-screen keyboard away, e.g. before checking what was typed.
class KeyboardHelper : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    Q_INVOKABLE static void hideKeyboard();

    static KeyboardHelper* create(QQmlEngine*, QJSEngine*);

private:
    KeyboardHelper() = default;
};
