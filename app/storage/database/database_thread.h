#pragma once

#include <QFuture>
#include <QPromise>

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "utils/log.h"

class Connection;

// The one thread that owns the database connection. Jobs run strictly in the order they were queued,
// so a write queued without waiting is applied before any later statement. Results arrive as QFutures:
// `co_await` or `.then(context, ...)` resume on the caller's thread. Destruction runs every job still
// queued, then closes the connection.
class DatabaseThread {
public:
    // `open` runs on the database thread before the first job (and again after a failed open).
    using Opener = std::function<std::unique_ptr<Connection>()>;

    explicit DatabaseThread(Opener open);
    ~DatabaseThread();
    DatabaseThread(const DatabaseThread&) = delete;
    DatabaseThread& operator=(const DatabaseThread&) = delete;

    enum class Failures { Reported, AlsoLogged };

    // Queues `work(connection)`; its result or exception (wrapped in a DatabaseError naming
    // `operation`) completes the future. With Failures::AlsoLogged a failure is also logged, for
    // writes whose callers do not wait.
    template <class T, class Work>
    QFuture<T> run(std::string operation, Work work, Failures failures = Failures::Reported)
    {
        auto promise = std::make_shared<QPromise<T>>();
        QFuture<T> future = promise->future();
        promise->start();
        enqueue([this, promise, operation = std::move(operation), work = std::move(work),
                 failures](Connection* c, const std::exception_ptr& unavailable) {
            try {
                if (!c)
                    std::rethrow_exception(unavailable);
                if constexpr (std::is_void_v<T>)
                    work(*c);
                else
                    promise->addResult(work(*c));
            } catch (...) {
                const std::exception_ptr error = wrapped(operation, std::current_exception());
                if (failures == Failures::AlsoLogged)
                    logFailure(error);
                promise->setException(error);
            }
            promise->finish();
        });
        return future;
    }

    // Runs every job queued so far and stops the thread; later jobs fail. Called by the destructor.
    void shutdown();

    // Also tells `listener` (on this thread) of every failure that is logged.
    void onLoggedFailure(std::function<void(const QString&)> listener);

private:
    // Given the open connection, or null and the reason there is none.
    using Job = std::function<void(Connection*, const std::exception_ptr&)>;

    void enqueue(Job job);
    void loop();
    Connection* connection(std::exception_ptr& failure);

    static std::exception_ptr wrapped(const std::string& operation, std::exception_ptr error);
    void logFailure(const std::exception_ptr& error);

    Opener m_open;
    std::unique_ptr<Connection> m_connection;
    std::function<void(const QString&)> m_failureListener; // guarded by m_mutex

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Job> m_jobs;
    bool m_stopping = false;
    std::thread m_thread;
};
