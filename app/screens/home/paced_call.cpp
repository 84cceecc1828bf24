/*
 * Spaces out a callback with a single-shot timer: an ask() during the pause only sets m_due, and
 * the timeout then makes one call, which starts a new pause.
 */
#include "screens/home/paced_call.h"

#include <utility>

PacedCall::PacedCall(std::function<void()> call, std::chrono::milliseconds pause)
    : m_call(std::move(call))
{
    m_pause.setSingleShot(true);
    m_pause.setInterval(pause);
    QObject::connect(&m_pause, &QTimer::timeout, [this] {
        if (m_due)
            run();
    });
}

void PacedCall::ask()
{
    if (m_pause.isActive())
        m_due = true;
    else
        run();
}

void PacedCall::now()
{
    run();
}

void PacedCall::run()
{
    // Both steps precede the call, so an ask() from inside m_call waits instead of recursing.
    m_due = false;
    m_pause.start();
    m_call();
}
