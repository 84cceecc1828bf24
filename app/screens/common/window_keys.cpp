/*
 * Keeps an event filter installed on one window at a time and feeds that window's key presses,
 * with their times, to a detector that recognises a scanner's burst. The owner's filter calls
 * isKeyPress first and then scanEndedBy for the key.
 */
#include "screens/common/window_keys.h"

#include <QKeyEvent>
#include <QQuickItem>

WindowKeys::WindowKeys(QObject* filter)
    : m_filter(filter)
{
    m_clock.start();
}

WindowKeys::~WindowKeys()
{
    watch(nullptr);
}

bool WindowKeys::watch(QQuickWindow* window)
{
    if (window == m_window)
        return false;
    if (m_window)
        m_window->removeEventFilter(m_filter);
    m_window = window;
    if (m_window)
        m_window->installEventFilter(m_filter);
    // Keys typed in the old window must not count towards a scan in the new one.
    m_burst.reset();
    return true;
}

bool WindowKeys::isKeyPress(const QObject* watched, const QEvent* event) const
{
    return m_window && watched == m_window && event->type() == QEvent::KeyPress;
}

bool WindowKeys::typing() const
{
    const QQuickItem* focused = m_window ? m_window->activeFocusItem() : nullptr;
    // Items that take text set this flag, so it shows that an editable item has the focus without
    // naming its type.
    return focused && (focused->flags() & QQuickItem::ItemAcceptsInputMethod);
}

QString WindowKeys::scanEndedBy(const QKeyEvent& key)
{
    const qint64 now = m_clock.elapsed();
    switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return m_burst.enter(now);
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
    case Qt::Key_AltGr:
        // Scanners press Shift for capitals.
        return {};
    default:
        break;
    }
    // One printable character is added to the burst; a key without such text, such as an arrow,
    // resets it.
    const QString text = key.text();
    if (text.size() == 1 && text.front().isPrint())
        m_burst.key(text.front(), now);
    else
        m_burst.reset();
    return {};
}
