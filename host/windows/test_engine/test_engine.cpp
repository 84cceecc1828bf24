// The engine interface over plain Win32, with switches for tests:
//   POS_TEST_ENGINE_LOG      file that receives what the engine is given and sees
//   POS_TEST_ENGINE_FAIL     "engine" or "view": that creation fails
//   POS_TEST_ENGINE_ACTIONS  what to do after the first frame (see test_view.cpp)
#include "engine_log.h"
#include "test_engine_types.h"
#include "test_view.h"

#include <cstdio>

namespace {

bool FailureRequested(const char* what)
{
    // The whole value must match, so one setting fails one kind of creation, and an unset
    // variable, read as empty text, fails neither.
    return EnvironmentText(L"POS_TEST_ENGINE_FAIL") == what;
}

const char* TextOrNull(const char* text)
{
    // Passing null to a %s conversion is undefined, so optional properties go through here before
    // they are logged.
    return text != nullptr ? text : "(null)";
}

} // namespace

PosEngineRef PosEngineCreate(const PosEngineProperties* properties)
{
    if (properties == nullptr || FailureRequested("engine")) {
        EngineLog("engine: creation failed");
        return nullptr;
    }
    EngineLog("engine: assets %s", TextOrNull(properties->assets_path));
    EngineLog("engine: icu-data %s", TextOrNull(properties->icu_data_path));
    EngineLog("engine: app-library %s", TextOrNull(properties->app_library_path));
    // Null and empty text both count as the default entry point.
    const bool default_entry = properties->entry_point == nullptr || properties->entry_point[0] == '\0';
    EngineLog("engine: entry-point %s", default_entry ? "(default)" : properties->entry_point);
    EngineLog("engine: argc %d", properties->entry_point_argc);
    for (int i = 0; i < properties->entry_point_argc; ++i) {
        EngineLog("engine: arg[%d]=%s", i, TextOrNull(properties->entry_point_argv[i]));
    }
    return new PosEngine;
}

bool PosEngineDestroy(PosEngineRef engine)
{
    if (engine == nullptr) {
        return false;
    }
    // Deleting the engine also frees its registrars, so pointers returned by
    // PosEngineGetPluginRegistrar end here.
    delete engine;
    EngineLog("engine: destroyed");
    return true;
}

PosMessengerRef PosEngineGetMessenger(PosEngineRef)
{
    return nullptr;
}

PosPluginRegistrarRef PosEngineGetPluginRegistrar(PosEngineRef engine, const char* plugin_name)
{
    // The running flag is set by PosViewControllerCreate once the view window exists, so plugins
    // can be registered only after a controller has been created.
    if (engine == nullptr || !engine->running) {
        std::fputs("Cannot get plugin registrar on an engine that isn't running; call Run first.\n", stderr);
        EngineLog("registrar: refused, engine not running");
        return nullptr;
    }
    // Each registrar has its own allocation, so its address stays valid when the vector grows.
    // Asking twice for the same name adds a second registrar; plugin_name must not be null, as it
    // becomes a std::string.
    engine->registrars.push_back(std::make_unique<PosPluginRegistrar>(PosPluginRegistrar{plugin_name}));
    return engine->registrars.back().get();
}

void PosEngineReloadSystemFonts(PosEngineRef)
{
    EngineLog("engine: system fonts reloaded");
}

void PosEngineResyncOutputStreams(void)
{
    EngineLog("engine: output streams resynchronised");
}

PosViewControllerRef PosViewControllerCreate(int width, int height, PosEngineRef engine)
{
    if (engine == nullptr) {
        return nullptr;
    }
    auto controller = new PosViewController;
    // From here the controller owns the engine. If the view then fails, the engine is destroyed
    // with the controller, so the caller must not destroy it again.
    controller->engine.reset(engine);
    controller->view = std::make_unique<PosView>();
    // A requested failure is tested first, so no window is made. The cleanup copes with that
    // because DestroyTestView accepts a view whose window is null.
    if (FailureRequested("view") || !CreateTestView(*controller->view, width, height)) {
        EngineLog("view: creation failed");
        PosViewControllerDestroy(controller);
        return nullptr;
    }
    engine->running = true;
    EngineLog("view: created %d %d", width, height);
    return controller;
}

void PosViewControllerDestroy(PosViewControllerRef controller)
{
    if (controller == nullptr) {
        return;
    }
    // The window goes first, while the PosView it points to still exists.
    DestroyTestView(*controller->view);
    // release() gives up ownership before PosEngineDestroy deletes the engine; with get() the
    // controller's unique_ptr would delete it a second time.
    PosEngineDestroy(controller->engine.release());
    delete controller;
    EngineLog("view: controller destroyed");
}

PosEngineRef PosViewControllerGetEngine(PosViewControllerRef controller)
{
    // The controller keeps ownership, so the pointer is good only until the controller is
    // destroyed.
    return controller->engine.get();
}

PosViewRef PosViewControllerGetView(PosViewControllerRef controller)
{
    return controller->view.get();
}

bool PosViewControllerHandleTopLevelWindowProc(PosViewControllerRef, void*, uint32_t, uintptr_t, intptr_t,
                                               intptr_t*)
{
    // The result is the same for every message, and the result pointer is left unwritten.
    return false;
}

void PosViewControllerForceRedraw(PosViewControllerRef controller)
{
    // Only queues the frame; it is rendered when the thread's message loop dispatches the message.
    RequestFrame(*controller->view);
}

void PosViewControllerSetNextFrameCallback(PosViewControllerRef controller, PosNextFrameCallback callback,
                                           void* user_data)
{
    // One callback can wait at a time: setting another before the next frame replaces it. This
    // does not request a frame by itself.
    controller->view->next_frame = callback;
    controller->view->next_frame_data = user_data;
}

void* PosViewGetNativeWindow(PosViewRef view)
{
    return view->window;
}
