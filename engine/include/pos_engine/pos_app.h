/* What the engine hands the application library's entry point.
 *
 * The engine loads the application library, looks up the entry point (POS_APP_DEFAULT_ENTRY_POINT
 * unless the project description names another) and calls it once on the UI thread, after the view
 * exists and the host has registered its plugins. The entry point builds the application's root
 * inside the given window and returns 0, or returns non-zero when start-up must stop (for example a
 * SQLite library that cannot be used), having said why on standard error. */
#ifndef POS_ENGINE_POS_APP_H
#define POS_ENGINE_POS_APP_H

#ifdef __cplusplus
extern "C" {
#endif

#define POS_APP_DEFAULT_ENTRY_POINT "pos_app_main"

typedef struct PosAppContext {
    int argc;
    const char* const* argv; /* the entry-point arguments, UTF-8, in order */
    void* qml_engine;        /* the QQmlEngine of the view */
    void* window;            /* the QQuickWindow that shows the application */
    /* The object a plugin registered under that name, or NULL. */
    void* (*find_plugin)(const struct PosAppContext* context, const char* plugin_name);
    void* engine_data; /* for find_plugin */
} PosAppContext;

typedef int (*PosAppEntryPoint)(const PosAppContext* context);

#ifdef __cplusplus
}
#endif

#endif
