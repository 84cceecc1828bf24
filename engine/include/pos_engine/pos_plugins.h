/* Registration functions of the native plugins the application reaches through the engine. The host
 * asks the engine for a registrar under the plugin's name (the *_NAME below) and passes it on. */
#ifndef POS_ENGINE_POS_PLUGINS_H
#define POS_ENGINE_POS_PLUGINS_H

#include "pos_engine.h"

#if defined(_WIN32)
#if defined(POS_PLUGIN_IMPLEMENTATION)
#define POS_PLUGIN_EXPORT __declspec(dllexport)
#else
#define POS_PLUGIN_EXPORT __declspec(dllimport)
#endif
#else
#define POS_PLUGIN_EXPORT __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

#define POS_DEVICE_INFO_PLUGIN_NAME "DeviceInfoPlugin"
#define POS_PRINTING_PLUGIN_NAME "PrintingPlugin"
#define POS_SQLITE_LIBRARY_PLUGIN_NAME "SqliteLibraryPlugin"

/* The device's identity and model, e.g. whether it has a built-in receipt printer. */
POS_PLUGIN_EXPORT void DeviceInfoPluginRegisterWithRegistrar(PosPluginRegistrarRef registrar);

/* Printing through the system's print service. */
POS_PLUGIN_EXPORT void PrintingPluginRegisterWithRegistrar(PosPluginRegistrarRef registrar);

/* Provides the SQLite library to the application's local database. */
POS_PLUGIN_EXPORT void SqliteLibraryPluginRegisterWithRegistrar(PosPluginRegistrarRef registrar);

#ifdef __cplusplus
}
#endif

#endif
