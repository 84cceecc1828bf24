#pragma once

#include <windows.h>

// Follows the user's app colour mode: a dark title bar when "AppsUseLightTheme" is 0, a light one
// otherwise; an unreadable value leaves the system default.
void ApplyTitleBarTheme(HWND window);
