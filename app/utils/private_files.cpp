/*
 * Creates what is missing first and sets the owner-only permissions after; either step failing
 * gives false.
 */
#include "utils/private_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace private_files {

bool makeFolder(const QString& folder)
{
    if (QDir(folder).exists())
        return true;
    if (!QDir().mkpath(folder))
        return false;
    return QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

bool makePrivateFolder(const QString& folder)
{
    if (!QDir(folder).exists() && !QDir().mkpath(folder))
        return false;
    return QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

bool makeFile(const QString& file)
{
    // A folder would pass the exists check below and lose the execute bit it needs to be entered.
    if (QFileInfo(file).isDir())
        return false;
    if (!QFile::exists(file)) {
        QFile created(file);
        // WriteOnly empties a file that exists, hence the check above.
        if (!created.open(QIODevice::WriteOnly))
            return false;
    }
    return QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
}

} // namespace private_files
