#pragma once

#include "project_description.h"
#include "view_controller.h"
#include "win32_window.h"

#include <memory>

// The main window: hosts the engine's view as its content and shows itself once the first frame is ready.
class EngineWindow : public Win32Window {
public:
    explicit EngineWindow(ProjectDescription project);
    ~EngineWindow() override;

protected:
    bool OnCreate() override;
    void OnDestroy() override;
    LRESULT MessageHandler(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept override;

private:
    ProjectDescription project_;
    std::unique_ptr<ViewController> controller_;
};
