/*
 * Counts detached coroutines and lets a caller wait for them in a nested event loop. A started
 * task runs inside a wrapper that raises the count, awaits the task and lowers the count again;
 * the wrapper that brings it to zero quits the loop that settle is turning. The shared state is
 * plain globals without a lock.
 */
#include "screens/common/background_work.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <qcoro/qcorotimer.h>

#include <exception>
#include <unordered_set>

#include "utils/log.h"

namespace {

int g_running = 0;
QEventLoop* g_settling = nullptr;
std::unordered_set<QTimer*> g_pauses;

QCoro::Task<void> tracked(QCoro::Task<void> task)
{
    ++g_running;
    try {
        co_await task;
    } catch (const std::exception& error) {
        qCWarning(lcBackground).noquote() << "A background step failed:" << error.what();
    }
    if (--g_running == 0 && g_settling)
        g_settling->quit();
}

} // namespace

namespace BackgroundWork {

void start(QCoro::Task<void> task)
{
    tracked(std::move(task));
}

QCoro::Task<void> pause(std::chrono::milliseconds length)
{
    if (g_settling)
        co_return;
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(length);
    g_pauses.insert(&timer);
    co_await qCoro(timer).waitForTimeout();
    g_pauses.erase(&timer);
}

bool windingDown()
{
    return g_settling != nullptr;
}

int running()
{
    return g_running;
}

bool settle(std::chrono::milliseconds bound)
{
    if (g_running == 0)
        return true;
    QEventLoop loop;
    QTimer::singleShot(bound, &loop, &QEventLoop::quit);
    QEventLoop* outer = g_settling;
    g_settling = &loop;
    // Restarting with 0 makes each waiting timer fire on the next turn of the loop, so a pause of
    // 5 s ends now instead of using up the bound.
    for (QTimer* pause : g_pauses)
        pause->start(0);
    loop.exec();
    g_settling = outer;
    if (g_running != 0)
        qCWarning(lcBackground).noquote() << g_running << "background steps still running after" << bound.count()
                                          << "ms";
    return g_running == 0;
}

} // namespace BackgroundWork
