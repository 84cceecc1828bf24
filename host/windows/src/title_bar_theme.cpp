/*
 * Reads the user's colour choice from the registry and passes it to the desktop window manager for
 * one window. Nothing is cached, so each call picks up the current setting; Win32Window calls it
 * on creation and again when the system colours change.
 */
#include "title_bar_theme.h"

#include "debug_log.h"

#include <dwmapi.h>

namespace {

constexpr wchar_t kPersonalizeKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
constexpr wchar_t kLightThemeValue[] = L"AppsUseLightTheme";
// DWMWA_USE_IMMERSIVE_DARK_MODE; older SDK headers do not name it.
constexpr DWORD kImmersiveDarkModeAttribute = 20;

} // namespace

void ApplyTitleBarTheme(HWND window)
{
    DWORD light_theme = 0;
    DWORD size = sizeof(light_theme);
    // The type filter turns a value of another type into an error, so light_theme is used only
    // when it was read as a DWORD.
    const LSTATUS status = RegGetValueW(HKEY_CURRENT_USER, kPersonalizeKey, kLightThemeValue,
                                        RRF_RT_REG_DWORD, nullptr, &light_theme, &size);
    if (status != ERROR_SUCCESS) {
        DebugLog("title-bar: AppsUseLightTheme unreadable (error %ld), system default kept", status);
        return;
    }
    // The registry value says light and the attribute says dark, so the sense is inverted: 0 gives
    // TRUE, 1 gives FALSE.
    BOOL dark = light_theme == 0 ? TRUE : FALSE;
    const HRESULT result = DwmSetWindowAttribute(window, kImmersiveDarkModeAttribute, &dark, sizeof(dark));
    DebugLog("title-bar: dark=%d (AppsUseLightTheme %lu, result 0x%08lx)", dark, light_theme,
             static_cast<unsigned long>(result));
}
