/*
 * Publishes the system printing object together with its deleter.
 */
#include "system_printing.h"

#include <pos_engine/pos_plugin_registrar.h>
#include <pos_engine/pos_plugins.h>

void PrintingPluginRegisterWithRegistrar(PosPluginRegistrarRef registrar)
{
    if (registrar == nullptr) {
        return;
    }
    // The pointer type must match the deleter's cast, so it is Printing*, not SystemPrinting*.
    pos::plugins::Printing* printing = new pos::plugins::SystemPrinting();
    PosPluginRegistrarPublish(registrar, printing,
                              [](void* object) { delete static_cast<pos::plugins::Printing*>(object); });
}
