/*
 * Creates the child window that acts as the engine's view and drives it with posted messages.
 * RequestFrame queues a frame; the first frame logs the state of the top-level window and queues
 * the test actions, and a frame also runs the callback waiting for it. The window finds its
 * PosView through GWLP_USERDATA, so that object must keep its address until DestroyTestView has
 * run.
 */
#include "test_view.h"

#include "engine_log.h"

#include <cstdio>
#include <sstream>
#include <string>

namespace {

constexpr wchar_t kViewClassName[] = L"PosTestEngineView";
constexpr UINT kFrameMessage = WM_APP + 1;
constexpr UINT kActionsMessage = WM_APP + 2;
constexpr UINT_PTR kCloseTimer = 1;

// Gives null for messages that arrive while CreateWindowExW is still running and after
// DestroyTestView has cleared the pointer.
PosView* ViewOf(HWND window)
{
    return reinterpret_cast<PosView*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

void LogWindowGeometry(const char* when, HWND view)
{
    HWND top = GetAncestor(view, GA_ROOT);
    RECT window{};
    RECT client{};
    RECT child{};
    GetWindowRect(top, &window);
    GetClientRect(top, &client);
    GetWindowRect(view, &child);
    // Treats the rectangle as two points and turns screen positions into the top window's client
    // positions: with a client area starting at screen 108,131, a view at 108,131 becomes 0,0.
    MapWindowPoints(nullptr, top, reinterpret_cast<POINT*>(&child), 2);
    EngineLog("%s: window %ld %ld %ld %ld", when, window.left, window.top, window.right - window.left,
              window.bottom - window.top);
    EngineLog("%s: client %ld %ld", when, client.right, client.bottom);
    EngineLog("%s: view %ld %ld %ld %ld parent-is-top %d", when, child.left, child.top,
              child.right - child.left, child.bottom - child.top,
              GetParent(view) == top && top != view ? 1 : 0);
}

void LogFrame(HWND view)
{
    HWND top = GetAncestor(view, GA_ROOT);
    LogWindowGeometry("frame", view);
    wchar_t title[128]{};
    GetWindowTextW(top, title, 128);
    // Large enough for any title read above: 127 UTF-16 units take at most 3 bytes each, 381 in
    // all, plus the terminator.
    char utf8[512]{};
    WideCharToMultiByte(CP_UTF8, 0, title, -1, utf8, sizeof(utf8), nullptr, nullptr);
    EngineLog("frame: title %s", utf8);
    // WS_OVERLAPPEDWINDOW combines several bits, so the masked value is compared with the whole
    // set; a nonzero test would pass with just one of them.
    EngineLog("frame: style overlapped %d visible %d",
              (GetWindowLongW(top, GWL_STYLE) & WS_OVERLAPPEDWINDOW) == WS_OVERLAPPEDWINDOW ? 1 : 0,
              IsWindowVisible(top) ? 1 : 0);
    EngineLog("frame: class-icon %d", GetClassLongPtrW(top, GCLP_HICON) != 0 ? 1 : 0);
}

// "dpi=DPI:left,top,right,bottom": sends the DPI-changed message the system would send on a monitor change.
void SendDpiChange(HWND view, const std::string& argument)
{
    unsigned dpi = 0;
    RECT suggested{};
    // All five numbers must be read: "144:10,20,970,740" gives DPI 144 and a rectangle from 10,20
    // to 970,740, while a missing number logs the argument and sends nothing.
    if (std::sscanf(argument.c_str(), "%u:%ld,%ld,%ld,%ld", &dpi, &suggested.left, &suggested.top,
                    &suggested.right, &suggested.bottom) != 5) {
        EngineLog("action: bad dpi argument '%s'", argument.c_str());
        return;
    }
    HWND top = GetAncestor(view, GA_ROOT);
    // SendMessageW returns after the host has handled the message, so the stack rectangle stays
    // alive long enough and the geometry logged next shows the outcome.
    SendMessageW(top, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
    LogWindowGeometry("dpi-changed", view);
}

void RunActions(HWND view)
{
    // Actions are separated by white space and run in order, so an argument cannot contain a
    // space: "fontchange close=500" is two actions.
    std::istringstream actions(EnvironmentText(L"POS_TEST_ENGINE_ACTIONS"));
    HWND top = GetAncestor(view, GA_ROOT);
    std::string action;
    while (actions >> action) {
        const size_t equals = action.find('=');
        // Without an equals sign the position is npos, so the name is the whole word and the
        // argument is empty.
        const std::string name = action.substr(0, equals);
        const std::string argument = equals == std::string::npos ? "" : action.substr(equals + 1);
        if (name == "dpi") {
            SendDpiChange(view, argument);
        } else if (name == "colorization") {
            SendMessageW(top, WM_DWMCOLORIZATIONCOLORCHANGED, 0, 0);
        } else if (name == "fontchange") {
            SendMessageW(top, WM_FONTCHANGE, 0, 0);
        } else if (name == "close") {
            // The delay is in milliseconds, and a plain "close" means 0. The timer only fires
            // through the message loop, so actions listed after this one still run first.
            SetTimer(view, kCloseTimer, static_cast<UINT>(std::stoul(argument.empty() ? "0" : argument)),
                     nullptr);
        } else {
            EngineLog("action: unknown '%s'", action.c_str());
        }
    }
}

void RenderFrame(HWND window, PosView& view)
{
    if (!view.first_frame_done) {
        view.first_frame_done = true;
        LogFrame(window);
        // Posted rather than run here, so the callback below is reached before the actions start.
        PostMessageW(window, kActionsMessage, 0, 0);
    }
    PosNextFrameCallback callback = view.next_frame;
    // Cleared before the call, so a callback runs once and may set a new one for the following
    // frame without losing it.
    view.next_frame = nullptr;
    if (callback != nullptr) {
        callback(view.next_frame_data);
        EngineLog("next-frame: callback ran, visible %d",
                  IsWindowVisible(GetAncestor(window, GA_ROOT)) ? 1 : 0);
    }
}

LRESULT CALLBACK ViewProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    PosView* view = ViewOf(window);
    switch (message) {
    case kFrameMessage:
        // A frame message still queued when the pointer is cleared finds no view and is dropped.
        if (view != nullptr) {
            RenderFrame(window, *view);
        }
        return 0;
    case kActionsMessage:
        RunActions(window);
        return 0;
    case WM_TIMER:
        if (wparam == kCloseTimer) {
            // A window timer repeats until it is killed, so this keeps it to one close request.
            // WM_CLOSE goes to the top window, whose own procedure decides how to close.
            KillTimer(window, kCloseTimer);
            PostMessageW(GetAncestor(window, GA_ROOT), WM_CLOSE, 0, 0);
            return 0;
        }
        break;
    case WM_SETFOCUS:
        EngineLog("view: focused");
        return 0;
    default:
        break;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

bool RegisterViewClass()
{
    // The class is registered once per process, and a failed attempt is remembered, so later views
    // fail too.
    static const bool registered = [] {
        WNDCLASSW view_class{};
        view_class.lpfnWndProc = ViewProc;
        view_class.hInstance = GetModuleHandleW(nullptr);
        view_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        view_class.lpszClassName = kViewClassName;
        return RegisterClassW(&view_class) != 0;
    }();
    return registered;
}

} // namespace

bool CreateTestView(PosView& view, int width, int height)
{
    if (!RegisterViewClass()) {
        return false;
    }
    // Parked under the message-only parent until the host re-parents it.
    view.window = CreateWindowExW(0, kViewClassName, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0,
                                  width, height, HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (view.window == nullptr) {
        return false;
    }
    SetWindowLongPtrW(view.window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&view));
    return true;
}

void DestroyTestView(PosView& view)
{
    // The host may already have destroyed the view together with its parent, so the handle is
    // tested first. The pointer is cleared before DestroyWindow because that call sends further
    // messages to ViewProc.
    if (view.window != nullptr && IsWindow(view.window)) {
        SetWindowLongPtrW(view.window, GWLP_USERDATA, 0);
        DestroyWindow(view.window);
    }
    view.window = nullptr;
}

void RequestFrame(PosView& view)
{
    // Posted messages are not merged as WM_PAINT is, so two requests give two frames.
    PostMessageW(view.window, kFrameMessage, 0, 0);
}
