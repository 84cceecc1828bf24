/*
 * Appends formatted lines to a log file chosen through the environment, and reads environment
 * variables as UTF-8.
 */
#include "engine_log.h"

#include <windows.h>

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace {

FILE* OpenLog()
{
    const DWORD length = GetEnvironmentVariableW(L"POS_TEST_ENGINE_LOG", nullptr, 0);
    if (length == 0) {
        return nullptr;
    }
    std::vector<wchar_t> path(length);
    GetEnvironmentVariableW(L"POS_TEST_ENGINE_LOG", path.data(), length);
    return _wfopen(path.data(), L"ab");
}

} // namespace

void EngineLog(const char* format, ...)
{
    // Initialised on the first call only, so the variable is read once and a null result keeps
    // logging off for the rest of the process.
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

std::string EnvironmentText(const wchar_t* name)
{
    const DWORD length = GetEnvironmentVariableW(name, nullptr, 0);
    if (length == 0) {
        return {};
    }
    std::vector<wchar_t> wide(length);
    GetEnvironmentVariableW(name, wide.data(), length);
    const int needed = WideCharToMultiByte(CP_UTF8, 0, wide.data(), -1, nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<size_t>(needed > 0 ? needed : 1), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), -1, text.data(), needed, nullptr, nullptr);
    // Drops the terminator that the -1 length makes the conversion count: "abc" needs 4 bytes and
    // leaves 3.
    text.resize(text.size() - 1);
    return text;
}
