/*
 * Splits the Windows command line by the shell's quoting rules and converts each argument from
 * UTF-16 to UTF-8. An argument that fails to convert stays in the list as an empty string, so the
 * others keep their positions.
 */
#include "command_line.h"

#include <windows.h>

#include <shellapi.h>

#include <climits>

std::string Utf8FromUtf16(std::wstring_view text)
{
    if (text.empty() || text.size() > INT_MAX) {
        return {};
    }
    const int length = static_cast<int>(text.size());
    // The first pass only measures. With an explicit length the count includes no terminator, so a
    // lone "é" gives 2.
    const int needed =
        WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text.data(), length, nullptr, 0, nullptr, nullptr);
    if (needed <= 0) {
        return {};
    }
    std::string utf8(static_cast<size_t>(needed), '\0');
    if (WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text.data(), length, utf8.data(), needed, nullptr,
                            nullptr) != needed) {
        return {};
    }
    return utf8;
}

std::vector<std::string> EntryPointArguments(const wchar_t* command_line)
{
    int count = 0;
    wchar_t** split = CommandLineToArgvW(command_line, &count);
    if (split == nullptr) {
        return {};
    }
    std::vector<std::string> arguments;
    for (int i = 1; i < count; ++i) {
        arguments.push_back(Utf8FromUtf16(split[i]));
    }
    // The split array and its texts are one block, so a single LocalFree releases both once the
    // copies are made.
    LocalFree(split);
    return arguments;
}
