/*
 * Gives a GUI program usable output streams: it joins the parent's console if there is one, else
 * opens its own under a debugger. After the streams are settled, the C++ and engine streams are
 * resynchronised with them.
 */
#include "console.h"

#include <pos_engine/pos_engine.h>
#include <windows.h>

#include <cstdio>
#include <io.h>
#include <iostream>

namespace {

// Reuses the same FILE object, so code that already holds stdout or stderr writes to the console
// from then on.
bool ReopenOnConsole(FILE* stream)
{
    FILE* reopened = nullptr;
    return freopen_s(&reopened, "CONOUT$", "w", stream) == 0;
}

// A GUI program's streams lead nowhere unless the parent redirected them; a redirection is kept.
bool IsConnected(FILE* stream)
{
    // A stream with no open file has a negative descriptor, and a descriptor with nothing behind
    // it has a negative handle.
    const int descriptor = _fileno(stream);
    return descriptor >= 0 && _get_osfhandle(descriptor) >= 0;
}

void Resync()
{
    std::ios::sync_with_stdio();
    PosEngineResyncOutputStreams();
}

} // namespace

void SetUpConsole()
{
    if (AttachConsole(ATTACH_PARENT_PROCESS)) {
        for (FILE* stream : {stdout, stderr}) {
            if (!IsConnected(stream)) {
                ReopenOnConsole(stream);
            }
        }
        Resync();
        return;
    }
    if (IsDebuggerPresent() && AllocConsole()) {
        if (!ReopenOnConsole(stdout)) {
            _dup2(_fileno(stdout), 1);
        }
        if (!ReopenOnConsole(stderr)) {
            _dup2(_fileno(stdout), 2);
        }
        Resync();
    }
}
