#pragma once

#include <windows.h>

#include <string>

// A top-level window with a child content area, DPI-aware creation and the title-bar theme.
// Subclasses hook creation and destruction and see every message first.
class Win32Window {
public:
    struct Point {
        unsigned int x;
        unsigned int y;
    };
    struct Size {
        unsigned int width;
        unsigned int height;
    };

    Win32Window();
    virtual ~Win32Window();
    Win32Window(const Win32Window&) = delete;
    Win32Window& operator=(const Win32Window&) = delete;

    // Creates the hidden window; origin and size are in logical pixels, scaled by the DPI of the
    // monitor nearest the origin. Returns false when the window or the create hook fails.
    bool Create(const std::wstring& title, const Point& origin, const Size& size);

    // Runs the destroy hook and destroys the window; the last window unregisters the class.
    void Destroy();

    HWND GetHandle() const { return window_; }
    void SetQuitOnClose(bool quit_on_close) { quit_on_close_ = quit_on_close; }
    RECT GetClientArea() const;

protected:
    virtual LRESULT MessageHandler(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept;
    virtual bool OnCreate();
    virtual void OnDestroy();

    // Re-parents content into this window, fills the client area with it and focuses it.
    void SetChildContent(HWND content);

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept;
    static Win32Window* FromHandle(HWND window);
    void FillClientArea();

    HWND window_ = nullptr;
    HWND child_content_ = nullptr;
    bool quit_on_close_ = false;
};
