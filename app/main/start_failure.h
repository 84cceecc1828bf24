#pragma once

#include <QString>

class QQmlEngine;
class QQuickWindow;

// Shows why the till cannot start in its own window and waits until that window is closed: a till
// started from a desktop icon has no console for standard error. Shows nothing where nobody could
// see it (an offscreen or minimal platform); the caller still writes the message to standard error.
void showStartFailure(QQmlEngine& engine, QQuickWindow& window, const QString& message);
