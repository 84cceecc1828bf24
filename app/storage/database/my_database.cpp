/*
 * Opens the store on its own thread and supplies the shared write paths. The constructor only
 * hands an opener to DatabaseThread, which calls it when the first job runs. Page writes go
 * through replacePage in one transaction, while replaceEach runs replaceRows without one. The
 * damage record and the open flag are shared with the opener, which fills them in on the database
 * thread.
 */
#include "storage/database/my_database.h"

#include <QCoreApplication>
#include <QDir>

#include <utility>

#include "storage/database/database_error.h"
#include "storage/database/my_database_reads.h"
#include "storage/database/schema.h"
#include "storage/database/store_file.h"
#include "storage/database/sqlite_connection.h"
#include "storage/database/table_statements.h"
#include "storage/database/transaction.h"
#include "utils/app_settings.h"

namespace {

std::unique_ptr<MyDatabase>& sharedInstance()
{
    static std::unique_ptr<MyDatabase> instance;
    return instance;
}

// Runs while the application object is being destroyed; a later db() call would build a new
// instance.
void closeShared()
{
    sharedInstance().reset();
}

} // namespace

MyDatabase::MyDatabase(const QString& folder)
    : m_file(QDir(folder).filePath(QString::fromLatin1(schema::kFileName)))
{
    // Written and read on the database thread only.
    auto damage = std::make_shared<store_file::Damage>();
    m_damage = damage;
    auto isOpen = std::make_shared<std::atomic<bool>>(false);
    m_opened = isOpen;
    m_thread = std::make_unique<DatabaseThread>([folder, file = m_file, damage, isOpen] {
        store_file::Opened opened = store_file::open(folder, file);
        *damage = opened.damage;
        *isOpen = true;
        return std::move(opened.connection);
    });
}

MyDatabase::~MyDatabase()
{
    // The thread goes first: this drains the queue and closes the connection, so the file is
    // marked closed only after the last write.
    m_thread.reset();
    // Still false when no job ever ran or every open failed; the file is then left unmarked.
    if (*m_opened)
        store_file::markClosed(m_file);
}

MyDatabase& MyDatabase::db()
{
    auto& instance = sharedInstance();
    if (!instance) {
        QString folder = AppSettings::current().dataDir;
        if (folder.isEmpty())
            folder = AppSettings::defaultDataDir();
        instance = std::make_unique<MyDatabase>(folder);
        // Writes still queued at a normal exit are applied before the process ends.
        if (QCoreApplication::instance())
            qAddPostRoutine(closeShared);
    }
    return *instance;
}

QFuture<void> MyDatabase::database()
{
    // The empty job succeeds only with an open connection; a failed open becomes the future's
    // exception.
    return m_thread->run<void>("database", [](Connection&) {});
}

QFuture<store_file::Damage> MyDatabase::takeDamagedFileSetAside()
{
    return m_thread->run<store_file::Damage>("database", [damage = m_damage](Connection&) {
        return std::exchange(*damage, store_file::Damage());
    });
}

void MyDatabase::onWriteFailure(std::function<void(const QString&)> listener)
{
    m_thread->onLoggedFailure(std::move(listener));
}

void logFailedRow(const char* operation, const json::Json& id, const SqliteFailure& failure)
{
    qCWarning(lcDatabase).noquote() << operation << "row id" << json::toText(id).c_str() << failure.what();
}

// With 2 failures among 50 rows, the text after the operation reads "2 of 50 rows failed; the
// first: ...".
DatabaseError failedRows(const char* operation, std::size_t failed, std::size_t count, const std::string& first)
{
    return DatabaseError(operation, std::to_string(failed) + " of " + std::to_string(count) +
                                        " rows failed; the first: " + first);
}

void replaceRows(Connection& c, const char* operation, const char* table, const std::vector<json::Json>& rows,
                 const char* logLabel)
{
    if (rows.empty())
        return;
    sql::RowReplacer replace(c, schema::table(table));
    writeEach(
        operation, rows,
        [&](const json::Json& row) {
            const std::int64_t rowId = replace(row);
            if (logLabel)
                qCDebug(lcDatabase) << logLabel << rowId;
        },
        [](const json::Json& row) { return row.value("id", json::Json()); });
}

QFuture<void> MyDatabase::replaceEach(const char* operation, const char* table, std::vector<json::Json> rows,
                                      const char* logLabel)
{
    // The rows move into the job, but operation, table and logLabel are bare pointers that must
    // stay valid until it runs, as string literals do.
    return m_thread->run<void>(
        operation,
        [operation, table, logLabel, rows = std::move(rows)](Connection& c) {
            replaceRows(c, operation, table, rows, logLabel);
        },
        DatabaseThread::Failures::AlsoLogged);
}

QFuture<void> MyDatabase::replacePage(const char* operation, std::function<void(Connection&)> write,
                                      void (*index)(Connection&))
{
    return m_thread->run<void>(
        operation,
        [index, write = std::move(write)](Connection& c) {
            Transaction transaction(c);
            std::exception_ptr failed;
            try {
                write(c);
            } catch (const DatabaseError&) {
                // Held back so that index and commit still run for the rows that did go in, then
                // rethrown to fail the future. Any other exception leaves at once, before the
                // commit.
                failed = std::current_exception();
            }
            index(c);
            transaction.commit();
            if (failed)
                std::rethrow_exception(failed);
        },
        DatabaseThread::Failures::AlsoLogged);
}
