/*
 * Finds the running executable through the operating system, so the result does not depend on the
 * current directory or on how the program was started.
 */
#include "program_folder.h"

#include <QFileInfo>

#if defined(_WIN32)
#include <windows.h>

#include <vector>
#endif

QString ProgramPath()
{
#if defined(_WIN32)
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) {
            return {};
        }
        // A length equal to the buffer size means the path was cut off, so the buffer doubles and
        // the call is repeated.
        if (length < buffer.size()) {
            return QString::fromWCharArray(buffer.data(), static_cast<qsizetype>(length));
        }
        buffer.resize(buffer.size() * 2);
    }
#else
    // Not argv[0]: that is whatever the caller chose, possibly relative to another folder.
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
#endif
}

QString ProgramFolder()
{
    return QFileInfo(ProgramPath()).absolutePath();
}
