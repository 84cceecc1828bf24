/*
 * Publishes the device information object together with the function that deletes it.
 */
#include "local_device_info.h"

#include <pos_engine/pos_plugin_registrar.h>
#include <pos_engine/pos_plugins.h>

void DeviceInfoPluginRegisterWithRegistrar(PosPluginRegistrarRef registrar)
{
    if (registrar == nullptr) {
        return;
    }
    // Held as DeviceInfo* because the deleter casts the void pointer back to exactly that type.
    pos::plugins::DeviceInfo* device = new pos::plugins::LocalDeviceInfo();
    PosPluginRegistrarPublish(registrar, device,
                              [](void* object) { delete static_cast<pos::plugins::DeviceInfo*>(object); });
}
