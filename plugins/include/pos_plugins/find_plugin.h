// How the application reaches a plugin: the object published under a plugin's name is a pointer to
// that plugin's interface class (not to a class derived from it), so a plain cast gives it back.
#pragma once

#include <pos_engine/pos_app.h>

namespace pos::plugins {

// The plugin of that interface, or null when the host registered none.
template <class Plugin> Plugin* FindPlugin(const PosAppContext* context)
{
    if (context == nullptr || context->find_plugin == nullptr) {
        return nullptr;
    }
    return static_cast<Plugin*>(context->find_plugin(context, Plugin::kPluginName));
}

} // namespace pos::plugins
