/*
 * Asks the engine for one registrar per plugin name and passes it to that plugin's own
 * registration function. A plugin without a registrar is reported on standard error and skipped,
 * so the others are still registered.
 */
#include "plugin_registrant.h"

#include <pos_engine/pos_plugins.h>

#include <cstdio>

namespace {

void Register(PosEngineRef engine, const char* plugin_name,
              void (*register_with_registrar)(PosPluginRegistrarRef))
{
    PosPluginRegistrarRef registrar = PosEngineGetPluginRegistrar(engine, plugin_name);
    if (registrar == nullptr) {
        // The engine has said why already; the application will find no such plugin.
        std::fprintf(stderr, "Plugin %s not registered: the engine gave no registrar.\n", plugin_name);
        return;
    }
    register_with_registrar(registrar);
}

} // namespace

// Needs a finished engine, so EngineWindow::Create calls it after making the view controller.
void RegisterPlugins(PosEngineRef engine)
{
    Register(engine, POS_DEVICE_INFO_PLUGIN_NAME, DeviceInfoPluginRegisterWithRegistrar);
    Register(engine, POS_PRINTING_PLUGIN_NAME, PrintingPluginRegisterWithRegistrar);
    Register(engine, POS_SQLITE_LIBRARY_PLUGIN_NAME, SqliteLibraryPluginRegisterWithRegistrar);
}
