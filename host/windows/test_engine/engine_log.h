#pragma once

#include <string>
#include <string_view>

#if defined(__GNUC__)
#define TEST_ENGINE_PRINTF_FORMAT __attribute__((format(printf, 1, 2)))
#else
#define TEST_ENGINE_PRINTF_FORMAT
#endif

// One line in the file named by POS_TEST_ENGINE_LOG (UTF-8), flushed at once so a test can read it after
// the process ends however it ends.
void EngineLog(const char* format, ...) TEST_ENGINE_PRINTF_FORMAT;

// The value of an environment variable as UTF-8; empty when unset.
std::string EnvironmentText(const wchar_t* name);
