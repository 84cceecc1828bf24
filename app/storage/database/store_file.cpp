#include "storage/database/store_file.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include "storage/database/database_thread.h"
#include "storage/database/schema.h"
#include "storage/database/sql_rows.h"
#include "storage/database/sqlite_connection.h"
#include "storage/database/store_salvage.h"
#include "utils/private_files.h"

namespace store_file {

namespace {

const char* const kCompanions[] = {"-wal", "-shm", "-journal"};

// Written beside the file when the till closed it: the file's size and the modification time the till
// gave it then. A file that still matches both was not written since, so its check can be skipped.
const char* const kClosedMark = ".closed";

bool journalLeft(const QString& file)
{
    for (const char* suffix : kCompanions) {
        if (QFileInfo(file + QLatin1String(suffix)).size() > 0)
            return true;
    }
    return false;
}

// Whether the till closed `file` itself and nothing wrote to it since. The mark is spent on reading: a
// run that ends without closing the file leaves none, so the next start checks it.
bool closedUntouched(const QString& file)
{
    QFile mark(file + QLatin1String(kClosedMark));
    if (!mark.open(QIODevice::ReadOnly))
        return false;
    const QList<QByteArray> recorded = mark.readAll().split(' ');
    mark.close();
    mark.remove();
    const QFileInfo info(file);
    return recorded.size() == 2 && !journalLeft(file) && info.size() == recorded[0].toLongLong()
           && info.lastModified().toMSecsSinceEpoch() == recorded[1].toLongLong();
}

// SQLite gives its journal files the permissions of the database file, so a private file is created
// before SQLite opens it (an empty file is an empty database).
void makeFilePrivate(const QString& file)
{
    if (!private_files::makeFile(file))
        throw SqliteFailure(0, "cannot create the database file " + file.toStdString());
    for (const char* suffix : kCompanions) {
        if (QFile::exists(file + QLatin1String(suffix)))
            private_files::makeFile(file + QLatin1String(suffix));
    }
}

bool isDamage(const SqliteFailure& failure)
{
    const int primary = failure.code() & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Empty when the file passes the quick check; otherwise what the check found first.
std::string quickCheckProblem(Connection& connection)
{
    const auto rows = sql::query(connection, "PRAGMA quick_check(1)");
    const std::string verdict = rows.empty() ? std::string("no verdict")
                                             : rows.front().value("quick_check", std::string("no verdict"));
    return verdict == "ok" ? std::string() : verdict;
}

// A damaged file that skipped the check still fails here when SQLite meets the damage.
std::unique_ptr<Connection> openSound(const QString& file, bool check, std::string& damage)
{
    makeFilePrivate(file);
    try {
        auto connection = std::make_unique<Connection>(file.toUtf8().toStdString());
        if (check)
            damage = quickCheckProblem(*connection);
        if (!damage.empty())
            return nullptr;
        schema::prepare(*connection);
        return connection;
    } catch (const SqliteFailure& failure) {
        if (!isDamage(failure))
            throw;
        damage = failure.what();
        return nullptr;
    }
}

QString setAside(const QString& file)
{
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString aside = file + QStringLiteral(".damaged-") + stamp;
    for (int n = 2; QFile::exists(aside); ++n)
        aside = file + QStringLiteral(".damaged-%1-%2").arg(stamp).arg(n);
    if (!QFile::rename(file, aside))
        throw SqliteFailure(0, "the damaged database file " + file.toStdString() + " cannot be moved aside");
    // The journals belong to the damaged file; a fresh file must not replay them.
    for (const char* suffix : kCompanions) {
        const QString companion = file + QLatin1String(suffix);
        if (QFile::exists(companion) && !QFile::rename(companion, aside + QLatin1String(suffix)))
            QFile::remove(companion);
    }
    return aside;
}

} // namespace

Opened open(const QString& folder, const QString& file)
{
    if (!private_files::makeFolder(folder))
        throw SqliteFailure(0, "cannot create the data folder " + folder.toStdString());
    // Reading the whole file takes seconds on a large catalogue out of cache: it is checked after a run
    // that did not close it, or when something else wrote to it since.
    const bool check = !closedUntouched(file);
    std::string damage;
    if (auto connection = openSound(file, check, damage))
        return {std::move(connection), {}};

    const QString aside = setAside(file);
    qCCritical(lcDatabase).noquote() << "The database file is damaged (" << QString::fromStdString(damage)
                                     << "); it was kept as" << aside << "and a fresh one started";
    std::string again;
    auto fresh = openSound(file, true, again);
    if (!fresh)
        throw SqliteFailure(SQLITE_CORRUPT, "a fresh database cannot be started: " + again);
    const store_salvage::Outcome salvaged = store_salvage::carryOver(*fresh, aside);
    qCCritical(lcDatabase) << "From the damaged file," << salvaged.carriedOver
                           << "unsent orders, cart lines and held carts were carried over;" << salvaged.unreadable
                           << "could not be read";
    return {std::move(fresh), {aside, salvaged.carriedOver, salvaged.unreadable}};
}

void markClosed(const QString& file)
{
    if (journalLeft(file))
        return;
    QFile database(file);
    // Two seconds back, so that any later write gives the file a time of its own.
    const QDateTime stamp = QDateTime::fromMSecsSinceEpoch(QDateTime::currentMSecsSinceEpoch() - 2000);
    if (!database.open(QIODevice::ReadWrite) || !database.setFileTime(stamp, QFileDevice::FileModificationTime))
        return;
    const QString markPath = file + QLatin1String(kClosedMark);
    QFile mark(markPath);
    if (!private_files::makeFile(markPath) || !mark.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    mark.write(QByteArray::number(database.size()) + ' '
               + QByteArray::number(QFileInfo(file).lastModified().toMSecsSinceEpoch()));
}

} // namespace store_file
