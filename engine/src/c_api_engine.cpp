// The engine and registrar functions of the embedding interface.
#include "engine_state.h"
#include "view_controller.h"

#include <pos_engine/pos_engine.h>
#include <pos_engine/pos_plugin_registrar.h>

#include <cstdio>

PosEngineRef PosEngineCreate(const PosEngineProperties* properties)
{
    return MakeEngine(properties).release();
}

bool PosEngineDestroy(PosEngineRef engine)
{
    if (engine == nullptr || engine->running) {
        // A running engine belongs to its view controller.
        return false;
    }
    delete engine;
    return true;
}

PosMessengerRef PosEngineGetMessenger(PosEngineRef /*engine*/)
{
    // The application talks to its plugins through objects, not messages.
    return nullptr;
}

PosPluginRegistrarRef PosEngineGetPluginRegistrar(PosEngineRef engine, const char* plugin_name)
{
    if (engine == nullptr || plugin_name == nullptr) {
        return nullptr;
    }
    if (!engine->running) {
        std::fprintf(stderr,
                     "Cannot get plugin registrar on an engine that isn't running; call Run first.\n");
        return nullptr;
    }
    return engine->RegistrarFor(plugin_name);
}

void PosEngineResyncOutputStreams(void)
{
    // Output goes through C stdio only; pending text must reach the streams the host has set up.
    std::fflush(stdout);
    std::fflush(stderr);
}

const char* PosPluginRegistrarGetPluginName(PosPluginRegistrarRef registrar)
{
    return registrar != nullptr ? registrar->name.c_str() : "";
}

void PosPluginRegistrarPublish(PosPluginRegistrarRef registrar, void* object, PosPluginObjectDestroy destroy)
{
    if (registrar != nullptr) {
        registrar->Publish(object, destroy);
    }
}
