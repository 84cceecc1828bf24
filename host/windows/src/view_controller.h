#pragma once

#include "project_description.h"

#include <pos_engine/pos_engine.h>
#include <windows.h>

#include <functional>
#include <optional>

// Owns the engine's view controller and, through it, the engine and its view. When either cannot be
// made, engine() or view() is null and the reason is on standard error.
class ViewController {
public:
    ViewController(int width, int height, const ProjectDescription& project);
    ~ViewController();
    ViewController(const ViewController&) = delete;
    ViewController& operator=(const ViewController&) = delete;

    PosEngineRef engine() const;
    PosViewRef view() const;
    HWND NativeWindow() const;

    // The engine's result when it handled the message.
    std::optional<LRESULT> HandleTopLevelWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
    PosPluginRegistrarRef GetRegistrarForPlugin(const char* plugin_name);
    void SetNextFrameCallback(std::function<void()> callback);
    void ForceRedraw();
    void ReloadSystemFonts();

private:
    static void RunNextFrameCallback(void* self);

    PosViewControllerRef controller_ = nullptr;
    std::function<void()> next_frame_callback_;
};
