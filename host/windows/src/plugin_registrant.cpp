/*
 * Fetches a registrar from the view controller for each plugin name and lets the plugin register
 * itself with it. A missing registrar costs only that plugin, as the next one is still tried.
 */
#include "plugin_registrant.h"

#include <pos_engine/pos_plugins.h>

#include <cstdio>

namespace {

void Register(ViewController& controller, const char* plugin_name,
              void (*register_with_registrar)(PosPluginRegistrarRef))
{
    PosPluginRegistrarRef registrar = controller.GetRegistrarForPlugin(plugin_name);
    // GetRegistrarForPlugin also gives null when the controller holds no engine, so this test
    // covers both cases.
    if (registrar == nullptr) {
        // A plugin handed a null registrar would crash; the engine has said why already.
        std::fprintf(stderr, "Plugin %s not registered: the engine gave no registrar.\n", plugin_name);
        return;
    }
    register_with_registrar(registrar);
}

} // namespace

void RegisterPlugins(ViewController& controller)
{
    Register(controller, POS_DEVICE_INFO_PLUGIN_NAME, DeviceInfoPluginRegisterWithRegistrar);
    Register(controller, POS_PRINTING_PLUGIN_NAME, PrintingPluginRegisterWithRegistrar);
    Register(controller, POS_SQLITE_LIBRARY_PLUGIN_NAME, SqliteLibraryPluginRegisterWithRegistrar);
}
