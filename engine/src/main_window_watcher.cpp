#include "main_window_watcher.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWindow>

MainWindowWatcher::MainWindowWatcher(QWindow* window)
    : QObject(window)
    , window_(window)
{
    window->installEventFilter(this);
}

bool MainWindowWatcher::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window_ && event->type() == QEvent::Close) {
        // The application may refuse the close; only a window that really went away ends the program.
        QWindow* window = window_;
        QMetaObject::invokeMethod(
            window,
            [window] {
                if (!window->isVisible()) {
                    QCoreApplication::exit(0);
                }
            },
            Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}
