#include "screens/dashboard/keyboard_scanner.h"

#include <QKeyEvent>
#include <QQuickItem>

KeyboardScanner::KeyboardScanner(QObject* parent)
    : QObject(parent)
{
    m_clock.start();
}

KeyboardScanner::~KeyboardScanner()
{
    if (m_window)
        m_window->removeEventFilter(this);
}

void KeyboardScanner::setWindow(QQuickWindow* window)
{
    if (window == m_window)
        return;
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window;
    if (m_window)
        m_window->installEventFilter(this);
    m_burst.reset();
    emit windowChanged();
}

void KeyboardScanner::setActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    m_burst.reset();
    emit activeChanged();
}

bool KeyboardScanner::textFieldHasFocus() const
{
    const QQuickItem* focused = m_window ? m_window->activeFocusItem() : nullptr;
    return focused && (focused->flags() & QQuickItem::ItemAcceptsInputMethod);
}

bool KeyboardScanner::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_window || event->type() != QEvent::KeyPress || !m_active)
        return QObject::eventFilter(watched, event);
    if (textFieldHasFocus()) {
        m_burst.reset();
        return false;
    }
    const auto* key = static_cast<const QKeyEvent*>(event);
    const qint64 now = m_clock.elapsed();
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        const QString code = m_burst.enter(now);
        if (code.isEmpty())
            return false;
        emit scanned(code);
        return true;
    }
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
    case Qt::Key_AltGr:
        // Scanners press Shift for capitals.
        return false;
    default:
        break;
    }
    const QString text = key->text();
    if (text.size() == 1 && text.front().isPrint())
        m_burst.key(text.front(), now);
    else
        m_burst.reset();
    return false;
}
