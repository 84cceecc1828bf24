// launch_raw PROGRAM [ARGUMENT...]: runs PROGRAM with the given arguments and returns its exit code.
// An argument written <U+D800> is passed as that lone surrogate, which no other launcher can send:
// it tests how the program treats a command line that is not valid UTF-16.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

// Quotes one argument so that the usual command-line splitting gives it back unchanged.
std::wstring Quote(const std::wstring& argument)
{
    if (!argument.empty() && argument.find_first_of(L" \t\"") == std::wstring::npos) {
        return argument;
    }
    std::wstring quoted = L"\"";
    size_t backslashes = 0;
    for (wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(backslashes * 2, L'\\');
    return quoted + L"\"";
}

std::wstring Decode(const std::wstring& argument)
{
    return argument == L"<U+D800>" ? std::wstring(1, static_cast<wchar_t>(0xD800)) : argument;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc < 2) {
        std::fputs("usage: launch_raw PROGRAM [ARGUMENT...]\n", stderr);
        return 2;
    }
    std::wstring command_line = Quote(argv[1]);
    for (int i = 2; i < argc; ++i) {
        command_line += L" " + Quote(Decode(argv[i]));
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(argv[1], command_line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process)) {
        std::fprintf(stderr, "launch_raw: cannot start the program (error %lu)\n", GetLastError());
        return 2;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD exit_code = 2;
    GetExitCodeProcess(process.hProcess, &exit_code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<int>(exit_code);
}
