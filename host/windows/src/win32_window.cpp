/*
 * Creates and runs a top-level window, linking its HWND to a C++ object so that messages become
 * virtual calls. Create passes the object through CreateWindowExW; WindowProc stores it in the
 * window's user data on WM_NCCREATE and uses it to route later messages to MessageHandler. Closing
 * the window and calling Destroy both lead through OnDestroy, and clearing window_ keeps either
 * path from destroying the window twice. The windows share one window class, tracked by a
 * process-wide count and flag.
 */
#include "win32_window.h"

#include "monitor_dpi.h"
#include "resource.h"
#include "title_bar_theme.h"

#include <dwmapi.h>

namespace {

constexpr wchar_t kWindowClassName[] = L"VeltPosMainWindow";

// Process-wide: how many Win32Window objects exist and whether their class is registered.
int g_live_windows = 0;
bool g_class_registered = false;

// On failure the flag stays false, so Create gives up and a later Create tries again.
void RegisterWindowClassOnce(WNDPROC procedure)
{
    if (g_class_registered) {
        return;
    }
    WNDCLASSW window_class{};
    window_class.style = CS_HREDRAW | CS_VREDRAW;
    window_class.lpfnWndProc = procedure;
    window_class.hInstance = GetModuleHandleW(nullptr);
    window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    window_class.hIcon = LoadIconW(window_class.hInstance, MAKEINTRESOURCEW(IDI_APP_ICON));
    window_class.lpszClassName = kWindowClassName;
    g_class_registered = RegisterClassW(&window_class) != 0;
}

void UnregisterWindowClass()
{
    if (g_class_registered) {
        UnregisterClassW(kWindowClassName, GetModuleHandleW(nullptr));
        g_class_registered = false;
    }
}

// Scales the title bar and borders with the monitor where the system supports it; looked up at run time
// because older systems lack it.
void TurnOnNonClientDpiScaling(HWND window)
{
    // Finds the library already loaded in the process and adds no reference, so there is nothing
    // to free.
    HMODULE user32 = GetModuleHandleW(L"User32.dll");
    if (user32 == nullptr) {
        return;
    }
    using EnableNonClientDpiScalingFn = BOOL(WINAPI*)(HWND);
    auto enable = reinterpret_cast<EnableNonClientDpiScalingFn>(
        reinterpret_cast<void*>(GetProcAddress(user32, "EnableNonClientDpiScaling")));
    if (enable != nullptr) {
        enable(window);
    }
}

// Truncates: at a factor of 1.25, 1280 gives 1600 and 10 gives 12.
int Scale(unsigned int logical, double scale_factor)
{
    return static_cast<int>(logical * scale_factor);
}

} // namespace

Win32Window::Win32Window()
{
    ++g_live_windows;
}

Win32Window::~Win32Window()
{
    // Lowered first so that Destroy sees 0 for the last object and unregisters the class. Virtual
    // calls made here no longer reach a subclass, so Destroy runs the empty base OnDestroy and a
    // subclass must release what it owns by itself.
    --g_live_windows;
    Destroy();
}

bool Win32Window::Create(const std::wstring& title, const Point& origin, const Size& size)
{
    // Allows Create to be called again on the same object by removing its earlier window first.
    Destroy();
    RegisterWindowClassOnce(WindowProc);
    if (!g_class_registered) {
        return false;
    }

    const POINT target{static_cast<LONG>(origin.x), static_cast<LONG>(origin.y)};
    HMONITOR monitor = MonitorFromPoint(target, MONITOR_DEFAULTTONEAREST);
    // 96 DPI is scale 1, so a monitor at 144 DPI gives 1.5 and a width of 1280 becomes 1920
    // pixels.
    const double scale_factor = MonitorDpi(monitor) / 96.0;

    // The style lacks WS_VISIBLE, so the window stays hidden until someone shows it. The last
    // argument comes back in WM_NCCREATE, which sets window_ before this call returns; OnCreate
    // can therefore rely on it.
    HWND window = CreateWindowExW(0, kWindowClassName, title.c_str(), WS_OVERLAPPEDWINDOW,
                                  Scale(origin.x, scale_factor), Scale(origin.y, scale_factor),
                                  Scale(size.width, scale_factor), Scale(size.height, scale_factor), nullptr,
                                  nullptr, GetModuleHandleW(nullptr), this);
    if (window == nullptr) {
        return false;
    }
    ApplyTitleBarTheme(window);
    return OnCreate();
}

void Win32Window::Destroy()
{
    // The hook runs while the window still exists. Destroy can run several times for one object,
    // so overrides must tolerate repeated calls.
    OnDestroy();
    if (window_ != nullptr) {
        HWND window = window_;
        window_ = nullptr;
        // Detach first: the messages of the destruction must not reach an object that may be half gone.
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        DestroyWindow(window);
    }
    child_content_ = nullptr;
    // Closing a window does not get here, as its object is still counted; the class goes with the
    // last object's destructor.
    if (g_live_windows == 0) {
        UnregisterWindowClass();
    }
}

RECT Win32Window::GetClientArea() const
{
    RECT frame{};
    GetClientRect(window_, &frame);
    return frame;
}

bool Win32Window::OnCreate()
{
    return true;
}

void Win32Window::OnDestroy() {}

void Win32Window::SetChildContent(HWND content)
{
    child_content_ = content;
    // The parent is set before the resize because MoveWindow places a child relative to its
    // parent's client area.
    SetParent(content, window_);
    FillClientArea();
    SetFocus(child_content_);
}

void Win32Window::FillClientArea()
{
    const RECT frame = GetClientArea();
    MoveWindow(child_content_, frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top,
               TRUE);
}

Win32Window* Win32Window::FromHandle(HWND window)
{
    return reinterpret_cast<Win32Window*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

LRESULT CALLBACK Win32Window::WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept
{
    // Links window and object, then falls through to DefWindowProcW, whose result lets creation go
    // on. Messages that come before the link exists, or after it is cleared, also get default
    // handling.
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lparam);
        auto* self = static_cast<Win32Window*>(create->lpCreateParams);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        TurnOnNonClientDpiScaling(window);
        self->window_ = window;
    } else if (Win32Window* self = FromHandle(window)) {
        // This is the window's last message, so the link is cleared; the local pointer still
        // serves this one call.
        if (message == WM_NCDESTROY) {
            SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        }
        return self->MessageHandler(window, message, wparam, lparam);
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

LRESULT Win32Window::MessageHandler(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept
{
    switch (message) {
    case WM_DESTROY:
        // The system is already destroying the window. With window_ null, Destroy runs the hook
        // and resets the child but skips DestroyWindow.
        window_ = nullptr;
        Destroy();
        if (quit_on_close_) {
            PostQuitMessage(0);
        }
        return 0;
    case WM_DPICHANGED: {
        const auto* suggested = reinterpret_cast<const RECT*>(lparam);
        // Takes the rectangle Windows proposes for the new DPI; the resulting WM_SIZE then refits
        // the child content.
        SetWindowPos(window, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                     suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    case WM_SIZE:
        // WM_SIZE can arrive during creation, before any content is attached.
        if (child_content_ != nullptr) {
            FillClientArea();
        }
        return 0;
    case WM_ACTIVATE:
        // Activation gives focus to the top-level window, so it is passed on to the content for
        // keyboard input to reach it.
        if (child_content_ != nullptr) {
            SetFocus(child_content_);
        }
        return 0;
    case WM_DWMCOLORIZATIONCOLORCHANGED:
        ApplyTitleBarTheme(window);
        return 0;
    default:
        return DefWindowProcW(window, message, wparam, lparam);
    }
}
