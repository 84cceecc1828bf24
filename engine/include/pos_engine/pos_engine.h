/* The embedding interface between a host program and the UI engine.
 *
 * Plain C so that hosts built with any compiler can use it. Native handles travel as void*
 * (an HWND on Windows), window messages as fixed-size integers: the header needs no platform
 * headers. Every text is UTF-8. All calls happen on the thread that runs the host's message loop. */
#ifndef POS_ENGINE_POS_ENGINE_H
#define POS_ENGINE_POS_ENGINE_H

#include <stdbool.h>
#include <stdint.h>

#if defined(_WIN32)
#if defined(POS_ENGINE_IMPLEMENTATION)
#define POS_ENGINE_EXPORT __declspec(dllexport)
#else
#define POS_ENGINE_EXPORT __declspec(dllimport)
#endif
#else
#define POS_ENGINE_EXPORT __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

typedef struct PosEngine* PosEngineRef;
typedef struct PosViewController* PosViewControllerRef;
typedef struct PosView* PosViewRef;
typedef struct PosMessenger* PosMessengerRef;
typedef struct PosPluginRegistrar* PosPluginRegistrarRef;

/* What the engine needs to start the application. Relative paths are resolved against the folder
 * that holds the program. The engine copies everything it keeps; the caller's memory may go away
 * once PosEngineCreate returns. */
typedef struct {
    const char* assets_path;      /* the engine's own asset folder */
    const char* icu_data_path;    /* the ICU data file */
    const char* app_library_path; /* the application library that holds the entry point */
    const char* entry_point;      /* NULL or "" selects the application's default entry point */
    int entry_point_argc;
    const char* const* entry_point_argv; /* entry_point_argc texts, in order */
} PosEngineProperties;

typedef void (*PosNextFrameCallback)(void* user_data);

/* Returns NULL when the engine cannot be created. */
POS_ENGINE_EXPORT PosEngineRef PosEngineCreate(const PosEngineProperties* properties);

/* Only for an engine that was never handed to a view controller. */
POS_ENGINE_EXPORT bool PosEngineDestroy(PosEngineRef engine);

/* May return NULL while the engine offers no messaging. */
POS_ENGINE_EXPORT PosMessengerRef PosEngineGetMessenger(PosEngineRef engine);

/* The registrar for the plugin of that name. An engine runs once a view controller has been made for
 * it; before that this prints "Cannot get plugin registrar on an engine that isn't running; call Run
 * first." on standard error and returns NULL. */
POS_ENGINE_EXPORT PosPluginRegistrarRef PosEngineGetPluginRegistrar(PosEngineRef engine,
                                                                    const char* plugin_name);

POS_ENGINE_EXPORT void PosEngineReloadSystemFonts(PosEngineRef engine);

/* Reconnects the engine's output streams to the process's current standard output and error, after the
 * host has (re)opened them. */
POS_ENGINE_EXPORT void PosEngineResyncOutputStreams(void);

/* Starts the engine and makes its view, width x height in physical pixels. Takes ownership of the engine
 * whatever the outcome: on failure the engine is destroyed and NULL is returned. */
POS_ENGINE_EXPORT PosViewControllerRef PosViewControllerCreate(int width, int height, PosEngineRef engine);

/* Destroys the view and the engine it owns. */
POS_ENGINE_EXPORT void PosViewControllerDestroy(PosViewControllerRef controller);

POS_ENGINE_EXPORT PosEngineRef PosViewControllerGetEngine(PosViewControllerRef controller);
POS_ENGINE_EXPORT PosViewRef PosViewControllerGetView(PosViewControllerRef controller);

/* Offers a message of the host's top-level window to the engine. Returns true when the engine handled it,
 * with the message result in *result. */
POS_ENGINE_EXPORT bool PosViewControllerHandleTopLevelWindowProc(PosViewControllerRef controller,
                                                                 void* window, uint32_t message,
                                                                 uintptr_t wparam, intptr_t lparam,
                                                                 intptr_t* result);

POS_ENGINE_EXPORT void PosViewControllerForceRedraw(PosViewControllerRef controller);

/* Calls callback once, on the host's thread, after the next frame has been rendered. A later call
 * replaces a callback that has not run yet. */
POS_ENGINE_EXPORT void PosViewControllerSetNextFrameCallback(PosViewControllerRef controller,
                                                             PosNextFrameCallback callback, void* user_data);

/* The view's own window, ready to be re-parented into the host's window. */
POS_ENGINE_EXPORT void* PosViewGetNativeWindow(PosViewRef view);

#ifdef __cplusplus
}
#endif

#endif
