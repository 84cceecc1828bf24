/*
 * Defines the structs behind the engine's handles: a controller owns one engine and one view, and
 * the engine owns its registrars, so deleting the controller frees them all.
 */
#pragma once

#include <pos_engine/pos_engine.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

struct PosPluginRegistrar {
    std::string plugin_name;
};

struct PosEngine {
    bool running = false;
    std::vector<std::unique_ptr<PosPluginRegistrar>> registrars;
};

struct PosView {
    HWND window = nullptr;
    PosNextFrameCallback next_frame = nullptr;
    void* next_frame_data = nullptr;
    bool first_frame_done = false;
};

struct PosViewController {
    std::unique_ptr<PosEngine> engine;
    std::unique_ptr<PosView> view;
};
