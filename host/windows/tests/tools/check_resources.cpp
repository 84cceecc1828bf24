// check_resources PROGRAM: checks the icon, version block and manifest built into PROGRAM, reading them
// the way Windows does. Prints one line per check; the exit code is the number of failed checks.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Raised by Check alone and returned by wmain, so a result that bypasses Check does not reach the
// exit code.
int g_failures = 0;

void Check(bool passed, const char* what)
{
    std::printf("%s %s\n", passed ? "ok  " : "FAIL", what);
    if (!passed) {
        ++g_failures;
    }
}

std::wstring VersionString(const std::vector<char>& block, const wchar_t* name)
{
    // Only this one language and code page table is searched; a string stored under another table
    // comes back empty and its check fails.
    const std::wstring path = std::wstring(L"\\StringFileInfo\\040904e4\\") + name;
    wchar_t* value = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(block.data(), path.c_str(), reinterpret_cast<void**>(&value), &length) ||
        length == 0) {
        return {};
    }
    // The value points into the block, so it is copied into a string of its own.
    return std::wstring(value);
}

void CheckVersionBlock(const wchar_t* program)
{
    const DWORD size = GetFileVersionInfoSizeW(program, nullptr);
    std::vector<char> block(size);
    // A size of 0 means there is no version data to read; one failed check then stands for the
    // whole block, and the individual fields are not tested.
    if (size == 0 || !GetFileVersionInfoW(program, 0, size, block.data())) {
        Check(false, "version block present");
        return;
    }
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    const bool has_fixed = VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length) &&
                           length >= sizeof(VS_FIXEDFILEINFO);
    // MAKELONG takes the low word first, so MAKELONG(16, 1) is 1 * 65536 + 16 = 65552, read as
    // 1.16, and MAKELONG(16, 0) is 0.16. Testing has_fixed first keeps a null pointer from being
    // read.
    Check(has_fixed && fixed->dwFileVersionMS == MAKELONG(16, 1) && fixed->dwFileVersionLS == MAKELONG(16, 0),
          "file version 1.16.0.16");
    Check(has_fixed && fixed->dwProductVersionMS == MAKELONG(16, 1) &&
              fixed->dwProductVersionLS == MAKELONG(16, 0),
          "product version 1.16.0.16");
    Check(VersionString(block, L"ProductVersion") == L"1.16.0+16", "product version text 1.16.0+16");
    Check(VersionString(block, L"ProductName") == L"Velt Kestrun POS", "product name");
    Check(VersionString(block, L"FileDescription") == L"posdesk", "file description");
    Check(VersionString(block, L"InternalName") == L"posdesk", "internal name");
    Check(VersionString(block, L"OriginalFilename") == L"posdesk.exe", "original file name");
}

void CheckManifest(HMODULE module)
{
    // The manifest is looked up as resource 1 of type 24; under any other id it counts as absent.
    HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
    HGLOBAL loaded = found != nullptr ? LoadResource(module, found) : nullptr;
    if (loaded == nullptr) {
        Check(false, "manifest resource 1 present");
        return;
    }
    // Resource data need not end in a null, so the length comes from SizeofResource.
    const std::string manifest(static_cast<const char*>(LockResource(loaded)), SizeofResource(module, found));
    // These are plain text searches, not XML parsing, so quoting and spacing matter:
    // level='asInvoker' in single quotes would fail.
    Check(manifest.find("level=\"asInvoker\"") != std::string::npos, "manifest: run as invoker");
    Check(manifest.find(">PerMonitorV2<") != std::string::npos, "manifest: per-monitor DPI awareness v2");
    Check(manifest.find("{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}") != std::string::npos,
          "manifest: Windows 10 compatibility");
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc != 2) {
        std::fputs("usage: check_resources PROGRAM\n", stderr);
        return 2;
    }
    // Maps the program as data, so its resources can be read without running any of its code.
    HMODULE module =
        LoadLibraryExW(argv[1], nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (module == nullptr) {
        std::fprintf(stderr, "check_resources: cannot open the program (error %lu)\n", GetLastError());
        return 2;
    }
    Check(FindResourceW(module, MAKEINTRESOURCEW(101), MAKEINTRESOURCEW(14)) != nullptr, "icon group 101");
    for (int size : {16, 32, 48}) {
        // LoadImageW scales the nearest image when the exact size is absent, so this proves that
        // the icon loads at the size, not that the file holds it.
        HANDLE icon = LoadImageW(module, MAKEINTRESOURCEW(101), IMAGE_ICON, size, size, 0);
        std::string what = "icon 101 loads at " + std::to_string(size) + " pixels";
        Check(icon != nullptr, what.c_str());
        if (icon != nullptr) {
            // Loaded without LR_SHARED, so each icon belongs to this program and must be destroyed
            // here.
            DestroyIcon(static_cast<HICON>(icon));
        }
    }
    CheckManifest(module);
    // The manifest text and icons come from this mapping, so it is released after their checks.
    // The version check opens the file again by path and does not need it.
    FreeLibrary(module);
    CheckVersionBlock(argv[1]);
    return g_failures;
}
