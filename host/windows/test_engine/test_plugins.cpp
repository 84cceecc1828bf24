// Stand-ins for the three plugins: each records that it was registered, and with which registrar.
#include "engine_log.h"
#include "test_engine_types.h"

#include <pos_engine/pos_plugins.h>

namespace {

void Record(const char* plugin, PosPluginRegistrarRef registrar)
{
    EngineLog("plugin: %s registered with registrar %s", plugin,
              registrar != nullptr ? registrar->plugin_name.c_str() : "(null)");
}

} // namespace

void DeviceInfoPluginRegisterWithRegistrar(PosPluginRegistrarRef registrar)
{
    Record("DeviceInfoPlugin", registrar);
}

void PrintingPluginRegisterWithRegistrar(PosPluginRegistrarRef registrar)
{
    Record("PrintingPlugin", registrar);
}

void SqliteLibraryPluginRegisterWithRegistrar(PosPluginRegistrarRef registrar)
{
    Record("SqliteLibraryPlugin", registrar);
}
