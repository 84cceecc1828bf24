/*
 * Wraps the engine's C interface in an object that owns the view controller handle. The
 * constructor builds the engine, then the controller around it; a failure leaves the handle null,
 * and the accessors pass that on as null. Next-frame work is held here as a std::function, which
 * the engine reaches through a static function that gets this object as its context pointer.
 */
#include "view_controller.h"

#include <cstdio>
#include <utility>
#include <vector>

ViewController::ViewController(int width, int height, const ProjectDescription& project)
{
    std::vector<const char*> argv;
    argv.reserve(project.arguments.size());
    for (const std::string& argument : project.arguments) {
        argv.push_back(argument.c_str());
    }
    // Zeroed so that fields not set below are null or 0. The pointers reach into project and argv,
    // which both outlive the PosEngineCreate call.
    PosEngineProperties properties{};
    properties.assets_path = project.assets_path.c_str();
    properties.icu_data_path = project.icu_data_path.c_str();
    properties.app_library_path = project.app_library_path.c_str();
    properties.entry_point = project.entry_point.c_str();
    properties.entry_point_argc = static_cast<int>(argv.size());
    properties.entry_point_argv = argv.data();

    PosEngineRef engine = PosEngineCreate(&properties);
    if (engine == nullptr) {
        std::fputs("Failed to create engine.\n", stderr);
    } else {
        controller_ = PosViewControllerCreate(width, height, engine);
    }
    // Also true when the engine failed, so that case prints both messages.
    if (controller_ == nullptr) {
        std::fputs("Failed to create view controller.\n", stderr);
    }
}

ViewController::~ViewController()
{
    if (controller_ != nullptr) {
        PosViewControllerDestroy(controller_);
    }
}

PosEngineRef ViewController::engine() const
{
    return controller_ != nullptr ? PosViewControllerGetEngine(controller_) : nullptr;
}

PosViewRef ViewController::view() const
{
    return controller_ != nullptr ? PosViewControllerGetView(controller_) : nullptr;
}

HWND ViewController::NativeWindow() const
{
    PosViewRef current = view();
    return current != nullptr ? static_cast<HWND>(PosViewGetNativeWindow(current)) : nullptr;
}

std::optional<LRESULT> ViewController::HandleTopLevelWindowProc(HWND window, UINT message, WPARAM wparam,
                                                                LPARAM lparam)
{
    // Counts only when the engine reports the message as handled. A handled message may have the
    // result 0, which is why "not handled" is nullopt and not a zero.
    intptr_t result = 0;
    if (controller_ != nullptr &&
        PosViewControllerHandleTopLevelWindowProc(controller_, window, message, wparam, lparam, &result)) {
        return result;
    }
    return std::nullopt;
}

PosPluginRegistrarRef ViewController::GetRegistrarForPlugin(const char* plugin_name)
{
    PosEngineRef current = engine();
    return current != nullptr ? PosEngineGetPluginRegistrar(current, plugin_name) : nullptr;
}

void ViewController::SetNextFrameCallback(std::function<void()> callback)
{
    // Stored before the engine is told, so it is in place whenever the call comes. A second
    // callback set before the next frame replaces the first. Needs a controller that was made
    // successfully.
    next_frame_callback_ = std::move(callback);
    PosViewControllerSetNextFrameCallback(controller_, RunNextFrameCallback, this);
}

void ViewController::RunNextFrameCallback(void* self)
{
    // One-shot: taken out before running, so the callback may set a new one.
    auto callback = std::exchange(static_cast<ViewController*>(self)->next_frame_callback_, nullptr);
    // Empty once the callback has been used, so a further call does nothing.
    if (callback) {
        callback();
    }
}

// Called after SetNextFrameCallback when a window opens, so that a frame is requested and the
// waiting callback can run.
void ViewController::ForceRedraw()
{
    PosViewControllerForceRedraw(controller_);
}

void ViewController::ReloadSystemFonts()
{
    PosEngineRef current = engine();
    if (current != nullptr) {
        PosEngineReloadSystemFonts(current);
    }
}
