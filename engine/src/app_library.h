// The application library and its entry point.
#pragma once

#include <pos_engine/pos_app.h>

#include <QByteArray>
#include <QString>

// Loads the library and looks up the entry point (the default one when the name is empty). Returns
// null and says what is missing on standard error when either cannot be found. The library stays
// loaded for the rest of the process: the application's types stay registered with Qt after its view
// is gone.
PosAppEntryPoint LoadAppEntryPoint(const QString& library_path, const QByteArray& entry_point);
