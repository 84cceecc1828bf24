// The main window: the engine's view made at the screen's scale, shown once its first frame is ready.
#pragma once

#include "project_description.h"

#include <pos_engine/pos_engine.h>

#include <string>

struct LogicalRect {
    int x;
    int y;
    int width;
    int height;
};

class EngineWindow {
public:
    explicit EngineWindow(ProjectDescription project);
    ~EngineWindow();
    EngineWindow(const EngineWindow&) = delete;
    EngineWindow& operator=(const EngineWindow&) = delete;

    // Makes the engine and its view, registers the plugins and sets the window up hidden. False when
    // the engine or the view cannot be made; the engine has said why on standard error.
    bool Create(const std::string& title, LogicalRect frame);

    // Runs until the window is closed (0) or the application cannot start (1).
    int RunUntilClosed();

private:
    static void ShowOnFirstFrame(void* self);

    ProjectDescription project_;
    PosViewControllerRef controller_ = nullptr;
};
