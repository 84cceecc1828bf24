/*
 * Keeps one message, its kind and a single-shot timer as shared state. Both show calls overwrite
 * that state, restart the timer and signal once. The timeout and a matching withdraw() both end in
 * hide().
 */
#include "message_bar.h"

#include <QJSEngine>

MessageBar::MessageBar()
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(kShowMilliseconds);
    connect(&m_timer, &QTimer::timeout, this, &MessageBar::hide);
}

MessageBar& MessageBar::instance()
{
    static MessageBar* const bar = new MessageBar;
    return *bar;
}

MessageBar* MessageBar::create(QQmlEngine*, QJSEngine*)
{
    MessageBar* bar = &instance();
    QJSEngine::setObjectOwnership(bar, QJSEngine::CppOwnership);
    return bar;
}

QColor MessageBar::color() const
{
    return QColor::fromRgba(m_kind == Kind::Error ? kErrorColor : kInfoColor);
}

void MessageBar::showError(const QString& text)
{
    show(Kind::Error, text);
}

void MessageBar::showInfo(const QString& text)
{
    show(Kind::Info, text);
}

void MessageBar::show(Kind kind, const QString& text)
{
    m_kind = kind;
    m_text = text;
    m_shown = true;
    ++m_serial;
    // Starting a running timer restarts it, so a replacing message gets its full 4000 ms.
    m_timer.start();
    emit changed();
}

void MessageBar::hide()
{
    m_timer.stop();
    // Hiding a hidden bar emits nothing.
    if (!m_shown)
        return;
    m_shown = false;
    emit changed();
}

void MessageBar::withdraw(const QString& text)
{
    if (m_shown && m_text == text)
        hide();
}
