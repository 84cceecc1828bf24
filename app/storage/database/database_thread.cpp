/*
 * Runs queued jobs one at a time on a single thread that opens, uses and closes the connection.
 * enqueue adds a job under m_mutex and wakes loop, which takes it out and calls it with the lock
 * released. After shutdown sets m_stopping, loop drains the queue and ends.
 */
#include "storage/database/database_thread.h"

#include "storage/database/database_error.h"
#include "storage/database/sqlite_connection.h"
#include "utils/log.h"

// m_thread is declared last, so the mutex, queue and flag exist before loop starts using them.
DatabaseThread::DatabaseThread(Opener open)
    : m_open(std::move(open))
    , m_thread([this] { loop(); })
{
}

DatabaseThread::~DatabaseThread()
{
    shutdown();
}

void DatabaseThread::shutdown()
{
    {
        std::lock_guard lock(m_mutex);
        // A second call, such as the destructor's after an explicit shutdown, returns here, since
        // joining twice would throw.
        if (m_stopping)
            return;
        m_stopping = true;
    }
    m_wake.notify_one();
    m_thread.join();
}

void DatabaseThread::enqueue(Job job)
{
    {
        std::lock_guard lock(m_mutex);
        if (!m_stopping) {
            m_jobs.push_back(std::move(job));
            m_wake.notify_one();
            return;
        }
    }
    // Runs the job on the calling thread, outside the lock, so that its future still completes,
    // with a failure.
    job(nullptr, std::make_exception_ptr(SqliteFailure(0, "the database is already closed")));
}

void DatabaseThread::loop()
{
    for (;;) {
        Job job;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
            if (m_jobs.empty())
                break; // stopping, and everything queued has run
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        std::exception_ptr failure;
        Connection* c = connection(failure);
        job(c, failure);
    }
    // Closes the connection on the thread that used it.
    m_connection.reset();
}

Connection* DatabaseThread::connection(std::exception_ptr& failure)
{
    if (!m_connection) {
        try {
            m_connection = m_open();
            if (!m_connection)
                throw SqliteFailure(0, "the database could not be opened");
        } catch (...) {
            failure = std::current_exception();
        }
    }
    return m_connection.get();
}

std::exception_ptr DatabaseThread::wrapped(const std::string& operation, std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const DatabaseError&) {
        // Returned unchanged, so subtypes such as RecordNotFound still reach the caller.
        return error;
    } catch (const SqliteFailure& failure) {
        return std::make_exception_ptr(DatabaseError(operation, failure.what(), failure.code()));
    } catch (const std::exception& other) {
        return std::make_exception_ptr(DatabaseError(operation, other.what()));
    } catch (...) {
        return std::make_exception_ptr(DatabaseError(operation, "unknown failure"));
    }
}

void DatabaseThread::onLoggedFailure(std::function<void(const QString&)> listener)
{
    std::lock_guard lock(m_mutex);
    m_failureListener = std::move(listener);
}

void DatabaseThread::logFailure(const std::exception_ptr& error)
{
    QString text;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& failure) {
        text = QString::fromUtf8(failure.what());
    }
    qCWarning(lcDatabase).noquote() << text;
    std::function<void(const QString&)> listener;
    {
        std::lock_guard lock(m_mutex);
        // Copied so that the listener runs without m_mutex, which enqueue also takes; a listener
        // can then queue work without deadlock.
        listener = m_failureListener;
    }
    if (listener)
        listener(text);
}
