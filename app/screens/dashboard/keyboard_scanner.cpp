/*
 * Feeds the key presses of the watched window to a burst detector while active, and turns a
 * finished scan into the scanned signal.
 */
#include "screens/dashboard/keyboard_scanner.h"

#include <QKeyEvent>

KeyboardScanner::KeyboardScanner(QObject* parent)
    : QObject(parent)
{
}

void KeyboardScanner::setWindow(QQuickWindow* window)
{
    if (m_keys.watch(window))
        emit windowChanged();
}

void KeyboardScanner::setActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    // Keys gathered before the switch must not become part of a scan that ends after it.
    m_keys.resetBurst();
    emit activeChanged();
}

bool KeyboardScanner::eventFilter(QObject* watched, QEvent* event)
{
    if (!m_keys.isKeyPress(watched, event) || !m_active)
        return QObject::eventFilter(watched, event);
    if (m_keys.typing()) {
        m_keys.resetBurst();
        return false;
    }
    const QString code = m_keys.scanEndedBy(*static_cast<const QKeyEvent*>(event));
    if (code.isEmpty())
        return false;
    emit scanned(code);
    // Returning true stops the ending key here, so it cannot also press a focused button.
    return true;
}
