#pragma once

#include <pos_engine/pos_engine.h>

// Registers the device information, printing and SQLite library plugins, in that order.
void RegisterPlugins(PosEngineRef engine);
