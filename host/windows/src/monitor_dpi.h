#pragma once

#include <windows.h>

// The effective DPI of a monitor; 96 when the system cannot tell.
UINT MonitorDpi(HMONITOR monitor);
