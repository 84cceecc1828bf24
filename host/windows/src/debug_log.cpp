/*
 * Appends printf-style lines to a log file named by an environment variable. The file is opened on
 * the first call and kept open, so later changes to the variable have no effect.
 */
#include "debug_log.h"

#include <windows.h>

#include <cstdarg>
#include <cstdio>

namespace {

FILE* OpenLog()
{
    wchar_t path[MAX_PATH];
    const DWORD length = GetEnvironmentVariableW(L"POSDESK_DEBUG_LOG", path, MAX_PATH);
    // Zero means unset or empty; MAX_PATH or more is the size needed by a value that did not fit
    // in path.
    if (length == 0 || length >= MAX_PATH) {
        return nullptr;
    }
    return _wfopen(path, L"ab");
}

} // namespace

void DebugLog(const char* format, ...)
{
    static FILE* log = OpenLog();
    if (log == nullptr) {
        return;
    }
    va_list arguments;
    va_start(arguments, format);
    std::vfprintf(log, format, arguments);
    va_end(arguments);
    std::fputc('\n', log);
    std::fflush(log);
}
