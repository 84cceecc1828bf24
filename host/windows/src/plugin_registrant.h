#pragma once

#include "view_controller.h"

// Registers the native plugins the application needs, each with the engine's registrar for its name.
void RegisterPlugins(ViewController& controller);
