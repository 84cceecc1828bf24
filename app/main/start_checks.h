#pragma once

#include "utils/app_settings.h"

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <optional>

// What start-up checks before any window content exists. Each returns why the till cannot start, or
// nothing when it can.

// The SQLite library is usable: an in-memory database opens and closes.
std::optional<QString> sqliteProblem();

// Settings from the command line, the environment and the INI file; the server address must be usable
// and the data folder must exist or be created. On success `settings` holds them.
std::optional<QString> settingsProblem(const QStringList& arguments, const QProcessEnvironment& environment,
                                       const QString& iniFile, AppSettings& settings);

// Takes the data folder for this process, for as long as it runs: two tills on one folder would
// overwrite each other's cart, totals and order counter. A lock left by a till that crashed is taken
// over. Says which process holds the folder when another one does.
std::optional<QString> dataFolderTakenProblem(const QString& dataDir);

// Loads the preferences (the login key from the credential store included), waiting for it.
std::optional<QString> preferencesProblem();
