/*
 * Runs the checks that must pass before the interface is built, each giving a message on failure
 * and nothing on success. The settings check has to precede the folder lock, because it fills in
 * the data folder's path and creates the folder in which the lock file is placed. The lock
 * outlives its call in a static pointer, while the preferences are loaded by a coroutine that is
 * waited for.
 */
#include "start_checks.h"

#include "storage/SharedPref/my_shared_pref.h"
#include "utils/private_files.h"

#include <QCoroTask>
#include <QDir>
#include <QLockFile>

#include <sqlite3.h>

#include <exception>
#include <memory>

std::optional<QString> sqliteProblem()
{
    sqlite3* db = nullptr;
    const int opened = sqlite3_open(":memory:", &db);
    // The message belongs to the handle, so it is copied before the close. The handle is null when
    // SQLite could not allocate it.
    const QString reason = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory");
    // A failed open can still leave a handle that must be released; closing a null one does
    // nothing and returns SQLITE_OK.
    const int closed = sqlite3_close(db);
    if (opened != SQLITE_OK)
        return QStringLiteral("The SQLite library cannot open a database: %1").arg(reason);
    if (closed != SQLITE_OK)
        return QStringLiteral("The SQLite library cannot close a database (code %1)").arg(closed);
    return std::nullopt;
}

std::optional<QString> settingsProblem(const QStringList& arguments, const QProcessEnvironment& environment,
                                       const QString& iniFile, AppSettings& settings)
{
    // Written before the checks, so the caller's settings are replaced even when a problem is
    // returned.
    settings = AppSettings::resolve(arguments, environment, iniFile);
    if (const QString problem = serverUrlProblem(settings.serverUrl); !problem.isEmpty())
        return problem;
    if (!private_files::makeFolder(settings.dataDir))
        return QStringLiteral("The data folder \"%1\" cannot be created.").arg(settings.dataDir);
    return std::nullopt;
}

std::optional<QString> dataFolderTakenProblem(const QString& dataDir)
{
    // Held until the process ends; the system removes nothing, but a lock whose process is gone is
    // stale and taken over by the next till.
    static std::unique_ptr<QLockFile> held;
    const QString file = QDir(dataDir).filePath(QStringLiteral("posdesk.lock"));
    // A second call for the same folder succeeds here; a new QLockFile on that file would be
    // refused, as this live process already holds it.
    if (held && held->fileName() == file)
        return std::nullopt;
    auto lock = std::make_unique<QLockFile>(file);
    // A live till may hold the folder for days: only a dead holder makes the lock stale.
    lock->setStaleLockTime(0);
    // A timeout of 0 means one attempt without waiting. When another folder was held, the move
    // releases its lock only after the new one is taken.
    if (lock->tryLock(0)) {
        held = std::move(lock);
        return std::nullopt;
    }
    qint64 pid = 0;
    QString host;
    QString program;
    // Only LockFailedError means that someone else holds the lock. Other errors, or a lock file
    // whose details cannot be read, get the general message below.
    if (lock->error() == QLockFile::LockFailedError && lock->getLockInfo(&pid, &host, &program))
        return QStringLiteral("Another till (process %1, %2 on %3) is already using the data folder \"%4\". "
                              "Close that till first, or give this one another data folder (--data-dir).")
            .arg(pid)
            .arg(program.isEmpty() ? QStringLiteral("posdesk") : program, host, dataDir);
    return QStringLiteral("The data folder \"%1\" cannot be locked for this till (%2).")
        .arg(dataDir, lock->error() == QLockFile::PermissionError ? QStringLiteral("no permission to write the lock")
                                                                  : QStringLiteral("the lock cannot be read"));
}

namespace {
// Reports through its result: an empty string means loaded, other text is the reason for the
// failure.
QCoro::Task<QString> loadPreferences()
{
    // waitFor never returns for a task that throws, so nothing may leave this one.
    try {
        MySharedPref preferences;
        co_await preferences.load();
        co_return QString();
    } catch (const std::exception& error) {
        co_return QString::fromUtf8(error.what());
    } catch (...) {
        co_return QStringLiteral("unknown failure");
    }
}
} // namespace

std::optional<QString> preferencesProblem()
{
    // Waiting runs a nested event loop, so other queued events may be handled before this returns.
    const QString failure = QCoro::waitFor(loadPreferences());
    if (failure.isEmpty())
        return std::nullopt;
    return QStringLiteral("The preferences cannot be loaded: %1").arg(failure);
}
