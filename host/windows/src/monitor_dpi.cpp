/*
 * Gives a DPI that is never zero, so that callers can derive a usable scale factor from it.
 */
#include "monitor_dpi.h"

#include <shellscalingapi.h>

UINT MonitorDpi(HMONITOR monitor)
{
    UINT dpi_x = 0;
    UINT dpi_y = 0;
    if (monitor == nullptr || FAILED(GetDpiForMonitor(monitor, MDT_EFFECTIVE_DPI, &dpi_x, &dpi_y)) ||
        dpi_x == 0) {
        return USER_DEFAULT_SCREEN_DPI;
    }
    return dpi_x;
}
