/*
 * Resolves the application's start function from a shared library at run time; a failed load and a
 * missing symbol both come back as null.
 */
#include "app_library.h"

#include <QLibrary>

#include <cstdio>

PosAppEntryPoint LoadAppEntryPoint(const QString& library_path, const QByteArray& entry_point)
{
    QLibrary library(library_path);
    if (!library.load()) {
        std::fprintf(stderr, "Cannot load the application library %s: %s\n", qPrintable(library_path),
                     qPrintable(library.errorString()));
        return nullptr;
    }
    const QByteArray symbol = entry_point.isEmpty() ? QByteArray(POS_APP_DEFAULT_ENTRY_POINT) : entry_point;
    auto entry = reinterpret_cast<PosAppEntryPoint>(library.resolve(symbol.constData()));
    if (entry == nullptr) {
        std::fprintf(stderr, "The application library %s has no entry point %s.\n", qPrintable(library_path),
                     symbol.constData());
    }
    // QLibrary's destructor does not unload, so this pointer stays usable after the local object
    // is gone.
    return entry;
}
