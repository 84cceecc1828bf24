// The desktop additions: the engine's window is the host's top-level window.
#include "gui_application.h"
#include "view_controller.h"

#include <pos_engine/pos_engine_desktop.h>

#include <QGuiApplication>
#include <QQuickWindow>
#include <QScreen>

#include <cmath>

double PosDesktopGetScaleFactorAt(int x, int y)
{
    // Qt knows its screens only once an application object exists, and a host may ask for the
    // scale before it creates any view.
    EnsureGuiApplication();
    QScreen* screen = QGuiApplication::screenAt(QPoint(x, y));
    if (screen == nullptr) {
        // A point outside all screens takes the primary screen's scale; with no screen at all the
        // result is 1.0.
        screen = QGuiApplication::primaryScreen();
    }
    return screen != nullptr ? screen->devicePixelRatio() : 1.0;
}

void PosViewSetWindowTitle(PosViewRef view, const char* title)
{
    if (view != nullptr && view->window != nullptr) {
        view->window->setTitle(QString::fromUtf8(title != nullptr ? title : ""));
    }
}

void PosViewSetWindowGeometry(PosViewRef view, int x, int y, int width, int height)
{
    if (view == nullptr || view->window == nullptr) {
        return;
    }
    // Callers give physical pixels and Qt wants logical ones: at a ratio of 1.5, a width of 1200
    // becomes 800.
    const qreal ratio = view->window->devicePixelRatio() > 0 ? view->window->devicePixelRatio() : 1.0;
    auto logical = [ratio](int physical) { return static_cast<int>(std::lround(physical / ratio)); };
    view->window->setGeometry(logical(x), logical(y), logical(width), logical(height));
}

void PosViewShowWindow(PosViewRef view)
{
    if (view != nullptr && view->window != nullptr) {
        view->window->show();
    }
}

int PosDesktopRunEventLoop(void)
{
    // Without an application object there is no loop to run, so the host gets 1 as a failure code.
    if (QCoreApplication::instance() == nullptr) {
        return 1;
    }
    return QCoreApplication::exec();
}
