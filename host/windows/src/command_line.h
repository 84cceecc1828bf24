#pragma once

#include <string>
#include <string_view>
#include <vector>

// UTF-8 form of a UTF-16 text; empty when the text is not valid UTF-16 (an unpaired surrogate).
std::string Utf8FromUtf16(std::wstring_view text);

// The arguments after the program path, each as UTF-8; none when the command line cannot be split.
std::vector<std::string> EntryPointArguments(const wchar_t* command_line);
