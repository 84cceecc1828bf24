/*
 * Builds the engine from the project description, wraps it in a view controller at the screen's
 * scale and then hands the thread to the desktop event loop. Create must succeed before
 * RunUntilClosed is called; it leaves the window hidden, and the first-frame callback shows it.
 * The controller is the one handle kept, and the engine and view are reached through it
 * afterwards.
 */
#include "engine_window.h"

#include "plugin_registrant.h"

#include <pos_engine/pos_engine_desktop.h>

#include <cstdio>
#include <utility>
#include <vector>

EngineWindow::EngineWindow(ProjectDescription project)
    : project_(std::move(project))
{
}

EngineWindow::~EngineWindow()
{
    if (controller_ != nullptr) {
        PosViewControllerDestroy(controller_);
    }
}

bool EngineWindow::Create(const std::string& title, LogicalRect frame)
{
    std::vector<const char*> argv;
    // The properties point into argv and project_, so both must stay alive and unchanged through
    // PosEngineCreate.
    const PosEngineProperties properties = project_.Properties(argv);
    PosEngineRef engine = PosEngineCreate(&properties);
    if (engine == nullptr) {
        return false;
    }

    const double scale = PosDesktopGetScaleFactorAt(frame.x, frame.y);
    // Converts to physical pixels by truncation: at scale 1.5 a width of 1280 gives 1920 and an
    // origin of 10 gives 15.
    auto physical = [scale](int logical) { return static_cast<int>(logical * scale); };
    controller_ = PosViewControllerCreate(physical(frame.width), physical(frame.height), engine);
    if (controller_ == nullptr || PosViewControllerGetView(controller_) == nullptr) {
        return false;
    }
    RegisterPlugins(PosViewControllerGetEngine(controller_));

    PosViewRef view = PosViewControllerGetView(controller_);
    PosViewSetWindowTitle(view, title.c_str());
    PosViewSetWindowGeometry(view, physical(frame.x), physical(frame.y), physical(frame.width),
                             physical(frame.height));

    // Shown only once there is something to show, never as an empty frame.
    PosViewControllerSetNextFrameCallback(controller_, &EngineWindow::ShowOnFirstFrame, this);
    PosViewControllerForceRedraw(controller_);
    return true;
}

void EngineWindow::ShowOnFirstFrame(void* self)
{
    auto* window = static_cast<EngineWindow*>(self);
    PosViewShowWindow(PosViewControllerGetView(window->controller_));
}

int EngineWindow::RunUntilClosed()
{
    return PosDesktopRunEventLoop() == 0 ? 0 : 1;
}
