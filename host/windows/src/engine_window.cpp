/*
 * Places the engine's view inside a Win32 window and ties its life to that window's. The base
 * class drives it: Create calls OnCreate, window messages reach MessageHandler, and Destroy calls
 * OnDestroy. While the controller exists the engine is offered messages before the base class.
 */
#include "engine_window.h"

#include "plugin_registrant.h"

#include <utility>

EngineWindow::EngineWindow(ProjectDescription project)
    : project_(std::move(project))
{
}

EngineWindow::~EngineWindow() = default;

bool EngineWindow::OnCreate()
{
    if (!Win32Window::OnCreate()) {
        return false;
    }
    const RECT frame = GetClientArea();
    controller_ =
        std::make_unique<ViewController>(frame.right - frame.left, frame.bottom - frame.top, project_);
    if (controller_->engine() == nullptr || controller_->view() == nullptr) {
        return false;
    }
    RegisterPlugins(*controller_);
    SetChildContent(controller_->NativeWindow());

    // Shown only once there is something to show, never as an empty frame.
    controller_->SetNextFrameCallback([this] { ShowWindow(GetHandle(), SW_SHOWNORMAL); });
    controller_->ForceRedraw();
    return true;
}

void EngineWindow::OnDestroy()
{
    // Released before the base class calls DestroyWindow, so the engine's view goes while its
    // parent window still exists. A repeated call finds the pointer empty and does nothing.
    controller_.reset();
    Win32Window::OnDestroy();
}

LRESULT EngineWindow::MessageHandler(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept
{
    // Messages sent during CreateWindowExW arrive before OnCreate has made the controller.
    if (controller_) {
        if (std::optional<LRESULT> result =
                controller_->HandleTopLevelWindowProc(window, message, wparam, lparam)) {
            return *result;
        }
    }
    if (message == WM_FONTCHANGE && controller_) {
        controller_->ReloadSystemFonts();
    }
    return Win32Window::MessageHandler(window, message, wparam, lparam);
}
