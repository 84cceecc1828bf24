/* What a plugin does with the registrar the host hands it: publish the one object the application
 * fetches under the plugin's name (PosAppContext::find_plugin). Additive to pos_engine.h. */
#ifndef POS_ENGINE_POS_PLUGIN_REGISTRAR_H
#define POS_ENGINE_POS_PLUGIN_REGISTRAR_H

#include "pos_engine.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef void (*PosPluginObjectDestroy)(void* object);

/* The name the registrar was asked for, UTF-8; valid as long as the engine lives. */
POS_ENGINE_EXPORT const char* PosPluginRegistrarGetPluginName(PosPluginRegistrarRef registrar);

/* Publishes object under the registrar's plugin name. The engine calls destroy (when not NULL) on it when
 * the engine is destroyed, after the application's view is gone, or when a later call replaces it. */
POS_ENGINE_EXPORT void PosPluginRegistrarPublish(PosPluginRegistrarRef registrar, void* object,
                                                 PosPluginObjectDestroy destroy);

#ifdef __cplusplus
}
#endif

#endif
