/*
 * Starts the program in a fixed order: console first, so that engine errors can be seen, then COM,
 * the window and the message loop.
 */
#include "command_line.h"
#include "console.h"
#include "engine_window.h"
#include "project_description.h"

#include <objbase.h>
#include <windows.h>

#include <cstdlib>

int APIENTRY wWinMain(HINSTANCE, HINSTANCE, wchar_t*, int)
{
    SetUpConsole();
    // The engine and its plugins use COM on this, the only thread.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);

    EngineWindow window(MakeProjectDescription("data", EntryPointArguments(GetCommandLineW())));
    if (!window.Create(L"Velt Kestrun POS", {10, 10}, {1280, 720})) {
        return EXIT_FAILURE;
    }
    // From here on, WM_DESTROY posts the quit message that ends the loop below.
    window.SetQuitOnClose(true);

    MSG message;
    // GetMessageW returns 0 for WM_QUIT and -1 on an error; either ends the loop.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }

    CoUninitialize();
    return EXIT_SUCCESS;
}
