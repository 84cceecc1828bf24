#pragma once

#include <QString>

// The data folder holds customers' personal data and the till's records: only the user the till runs
// as may read it.
namespace private_files {

// Creates the folder (and its parents) when missing, the new folder readable by its owner only
// (0700). A folder that already exists keeps its permissions: one given by the installation may be
// shared on purpose. False when it cannot be created.
bool makeFolder(const QString& folder);

// A folder of the till's own inside the data folder (saved receipts, the picture cache): created when
// missing and made readable by its owner only (0700) even when it exists, as earlier versions made it
// 0755. False when it cannot be created.
bool makePrivateFolder(const QString& folder);

// Creates the file empty when missing, and makes it readable and writable by its owner only (0600).
// False when it cannot be created.
bool makeFile(const QString& file);

} // namespace private_files
