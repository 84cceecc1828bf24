/*
 * Brings up the application in a Qt Quick window and drives its first frames. Creation loads the
 * entry point, builds the QML engine and window, and marks the engine running, but only queues the
 * start, so the host can register plugins before it enters the event loop. Redraws asked for
 * earlier are remembered until the entry point has succeeded. A shown window reports frames
 * through frameSwapped and a hidden one through an offscreen grab; both end in the same one-shot
 * callback.
 */
#include "view_controller.h"

#include "app_library.h"
#include "gui_application.h"
#include "main_window_watcher.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickWindow>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <utility>

std::unique_ptr<PosViewController> PosViewController::Create(int width, int height,
                                                             std::unique_ptr<PosEngine> engine)
{
    if (!engine) {
        return nullptr;
    }
    HoldGuiApplication();
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) {
        std::fprintf(stderr, "The view needs a GUI application, but this process made a console one.\n");
        // No controller exists yet whose destructor would give the hold back, so it is released by
        // hand. The later early return leaves that to the destructor.
        ReleaseGuiApplication();
        return nullptr;
    }
    std::unique_ptr<PosViewController> controller(new PosViewController());
    controller->engine_ = std::move(engine);
    PosEngine& state = *controller->engine_;

    controller->entry_point_ = LoadAppEntryPoint(state.app_library_path, state.entry_point);
    if (controller->entry_point_ == nullptr) {
        return nullptr;
    }

    controller->qml_engine_ = std::make_unique<QQmlEngine>();
    if (!state.assets_path.isEmpty()) {
        controller->qml_engine_->addImportPath(state.assets_path);
    }
    QObject::connect(controller->qml_engine_.get(), &QQmlEngine::quit, QCoreApplication::instance(),
                     &QCoreApplication::quit, Qt::QueuedConnection);
    QObject::connect(controller->qml_engine_.get(), &QQmlEngine::exit, QCoreApplication::instance(),
                     &QCoreApplication::exit, Qt::QueuedConnection);

    controller->window_ = std::make_unique<QQuickWindow>();
    QQuickWindow* window = controller->window_.get();
    controller->view_.window = window;
    // The watcher is a child of the window, which deletes it.
    new MainWindowWatcher(window);
    // The size comes in physical pixels; Qt sizes windows in logical ones.
    const qreal ratio = window->devicePixelRatio() > 0 ? window->devicePixelRatio() : 1.0;
    // At a ratio of 1.5, a width of 1920 becomes 1280; zero and negative sizes are raised to 1
    // first.
    window->resize(static_cast<int>(std::lround(std::max(width, 1) / ratio)),
                   static_cast<int>(std::lround(std::max(height, 1) / ratio)));

    PosViewController* self = controller.get();
    // The window is the context object of the queued calls that capture self. The destructor
    // deletes it first, which drops calls still pending, so none reaches a dead controller.
    QObject::connect(
        window, &QQuickWindow::frameSwapped, window, [self] { self->OnFrameRendered(); },
        Qt::QueuedConnection);

    // From here on PosEngineGetPluginRegistrar hands out registrars and PosEngineDestroy refuses
    // the engine.
    state.running = true;
    state.controller = self;
    for (const std::string& argument : state.arguments) {
        // These pointers refer to the engine's own strings, so its argument list must not change
        // while the context is in use.
        controller->argv_.push_back(argument.c_str());
    }
    // The array ends with a null that argc does not count: two arguments give argc 2 and three
    // entries. It is added before data() is taken, because growth could move the array.
    controller->argv_.push_back(nullptr);
    controller->context_.argc = static_cast<int>(state.arguments.size());
    controller->context_.argv = controller->argv_.data();
    controller->context_.qml_engine = controller->qml_engine_.get();
    controller->context_.window = window;
    controller->context_.find_plugin = &PosViewController::FindPlugin;
    controller->context_.engine_data = controller->engine_.get();

    // After the host has registered its plugins, once its event loop runs.
    QMetaObject::invokeMethod(
        window, [self] { self->StartApp(); }, Qt::QueuedConnection);
    return controller;
}

PosViewController::~PosViewController()
{
    // The application's items go with the window, then its QML engine; the plugins it used go last.
    window_.reset();
    qml_engine_.reset();
    engine_.reset();
    // The application object may be deleted here, so it has to come after the window and the QML
    // engine.
    ReleaseGuiApplication();
}

void* PosViewController::FindPlugin(const PosAppContext* context, const char* plugin_name)
{
    if (context == nullptr || context->engine_data == nullptr || plugin_name == nullptr) {
        return nullptr;
    }
    return static_cast<const PosEngine*>(context->engine_data)->FindPlugin(plugin_name);
}

void PosViewController::StartApp()
{
    // Starting from failure sends a thrown exception down the same path as a nonzero result.
    int result = 1;
    try {
        result = entry_point_(&context_);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "The application's entry point failed: %s\n", error.what());
    } catch (...) {
        std::fprintf(stderr, "The application's entry point failed with an unknown exception.\n");
    }
    if (result != 0) {
        std::fprintf(stderr, "The application could not start (entry point returned %d); stopping.\n",
                     result);
        std::fflush(stderr);
        QCoreApplication::exit(1);
        return;
    }
    app_started_ = true;
    // Serves what the host asked for before the start. A waiting callback needs a frame too, even
    // without a redraw request.
    if (redraw_pending_ || frame_callback_ != nullptr) {
        RenderFrame();
    }
}

void PosViewController::SetNextFrameCallback(PosNextFrameCallback callback, void* user_data)
{
    // Only one callback is held: a new one replaces one that has not fired, and null cancels it.
    frame_callback_ = callback;
    frame_user_data_ = user_data;
}

void PosViewController::ForceRedraw()
{
    if (!app_started_) {
        redraw_pending_ = true;
        return;
    }
    RenderFrame();
}

void PosViewController::RenderFrame()
{
    redraw_pending_ = false;
    QQuickWindow* window = window_.get();
    if (window->isExposed()) {
        // This only schedules a frame; the callback follows once frameSwapped has been delivered.
        window->update();
        return;
    }
    // A hidden window is never exposed, so the scene graph would not render it: render the frame
    // offscreen once, which is what lets a host show its window only when there is something in it.
    if (hidden_render_queued_) {
        return;
    }
    hidden_render_queued_ = true;
    QMetaObject::invokeMethod(
        window,
        [this] {
            // Cleared before the callback runs, so a redraw requested from inside it can queue
            // another grab.
            hidden_render_queued_ = false;
            if (window_->grabWindow().isNull()) {
                std::fprintf(stderr, "The view could not render its first frame offscreen.\n");
            }
            // A failed grab still counts as a frame, so a host waiting for the callback to show
            // its window is not left waiting.
            OnFrameRendered();
        },
        Qt::QueuedConnection);
}

void PosViewController::OnFrameRendered()
{
    if (!app_started_ || frame_callback_ == nullptr) {
        return;
    }
    // The callback is taken out before it is called, so it fires once and may set the next one
    // itself.
    PosNextFrameCallback callback = std::exchange(frame_callback_, nullptr);
    void* user_data = std::exchange(frame_user_data_, nullptr);
    callback(user_data);
}

void PosViewController::ReloadSystemFonts()
{
    // Text items re-resolve their fonts on this event; the new frame shows them.
    QEvent font_change(QEvent::ApplicationFontChange);
    // Delivery is synchronous, which is why the event can live on the stack.
    QCoreApplication::sendEvent(QCoreApplication::instance(), &font_change);
    ForceRedraw();
}
