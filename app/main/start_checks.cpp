#include "start_checks.h"

#include "helper/app_localization_delegate.h"
#include "storage/SharedPref/my_shared_pref.h"
#include "utils/private_files.h"

#include <QCoroTask>
#include <QDir>

#include <sqlite3.h>

#include <exception>

std::optional<QString> sqliteProblem()
{
    sqlite3* db = nullptr;
    const int opened = sqlite3_open(":memory:", &db);
    const QString reason = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory");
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
    settings = AppSettings::resolve(arguments, environment, iniFile);
    if (const QString problem = serverUrlProblem(settings.serverUrl); !problem.isEmpty())
        return problem;
    if (const QString problem = languageProblem(settings.language); !problem.isEmpty())
        return problem;
    if (!private_files::makeFolder(settings.dataDir))
        return QStringLiteral("The data folder \"%1\" cannot be created.").arg(settings.dataDir);
    return std::nullopt;
}

namespace {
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
    const QString failure = QCoro::waitFor(loadPreferences());
    if (failure.isEmpty())
        return std::nullopt;
    return QStringLiteral("The preferences cannot be loaded: %1").arg(failure);
}
