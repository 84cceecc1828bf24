/*
 * Keeps the login key in memory and mirrors each change to the credential store through a queue
 * that runs one job at a time. Public calls add operations, startNext() launches the front one,
 * and its answer or time-out leads to finish() or giveUp(). After giveUp() the queue stays empty
 * and changes touch memory only. The signals loaded and idle wake the coroutines waiting in load()
 * and settle().
 */
#include "storage/SharedPref/login_key_vault.h"

#include "utils/app_settings.h"
#include "utils/log.h"

#include <QCoroSignal>
#include <QDir>
#include <QTimer>
#include <qt6keychain/keychain.h>

#include <algorithm>

namespace {

const QString serviceName = QStringLiteral("velt-pos");

// The absolute path makes both spellings of a folder share one entry: "data" started from
// /srv/till gives LOGIN_KEY@/srv/till/data.
QString accountFor(const QString& dataDir)
{
    return QStringLiteral("LOGIN_KEY@") + QDir(dataDir).absolutePath();
}

} // namespace

LoginKeyVault::LoginKeyVault(QString service, QString account, std::chrono::milliseconds timeout,
                             QObject* parent)
    : QObject(parent)
    , m_service(std::move(service))
    , m_account(std::move(account))
    , m_timeout(timeout)
{
}

std::unique_ptr<LoginKeyVault> LoginKeyVault::forDataDir(const QString& dataDir)
{
    return std::make_unique<LoginKeyVault>(serviceName, accountFor(dataDir));
}

std::shared_ptr<LoginKeyVault> LoginKeyVault::shared()
{
    static std::shared_ptr<LoginKeyVault> vault;
    const QString dataDir = AppSettings::current().dataDir;
    // Callers that still hold the previous vault keep it alive; only later calls get the new one.
    if (!vault || vault->m_account != accountFor(dataDir))
        vault = forDataDir(dataDir);
    return vault;
}

QCoro::Task<void> LoginKeyVault::load()
{
    if (!m_loadStarted) {
        m_loadStarted = true;
        m_changesAtRead = m_changes;
        enqueue({Kind::Read, {}});
    }
    // Tested after enqueue(), because a read that completes at once has already emitted loaded,
    // and waiting for it then would never end.
    if (!m_loaded)
        co_await qCoro(this, &LoginKeyVault::loaded);
}

QCoro::Task<void> LoginKeyVault::settle()
{
    if (busy())
        co_await qCoro(this, &LoginKeyVault::idle);
}

void LoginKeyVault::setValue(const QString& value)
{
    m_value = value;
    ++m_changes;
    enqueue({Kind::Write, value});
}

void LoginKeyVault::remove()
{
    m_value.clear();
    ++m_changes;
    enqueue({Kind::Delete, {}});
}

void LoginKeyVault::enqueue(Operation operation)
{
    if (!m_storeAvailable) {
        // A read still has to be completed here, or load() would wait for good; writes and deletes
        // can be dropped since m_value already holds their result.
        if (operation.kind == Kind::Read)
            completeRead();
        return;
    }
    m_queue.push_back(std::move(operation));
    if (!m_running)
        startNext();
}

void LoginKeyVault::startNext()
{
    if (m_queue.empty()) {
        m_running = false;
        emit idle();
        return;
    }
    Operation operation = std::move(m_queue.front());
    m_queue.pop_front();

    QKeychain::Job* job = nullptr;
    switch (operation.kind) {
    case Kind::Read:
        job = new QKeychain::ReadPasswordJob(m_service);
        break;
    case Kind::Write: {
        auto* write = new QKeychain::WritePasswordJob(m_service);
        write->setTextData(operation.value);
        job = write;
        break;
    }
    case Kind::Delete:
        job = new QKeychain::DeletePasswordJob(m_service);
        break;
    }
    // A job that never answers must not be freed under the backend's feet: it deletes itself if it
    // ever finishes, and the vault stops listening to it when it gives up.
    job->setAutoDelete(true);
    // Rules out the library's plain-text fallback, so an unusable store reports an error and ends
    // in giveUp().
    job->setInsecureFallback(false);
    job->setKey(m_account);

    m_running = true;
    m_runningKind = operation.kind;
    // The serial ties the answer and the timer to this job. If job 4 finishes, the serial moves to
    // 5 and the next job takes 6, so the timer of job 4 no longer matches and does nothing.
    const quint64 serial = ++m_runningSerial;
    connect(job, &QKeychain::Job::finished, this, [this, serial](QKeychain::Job* done) {
        if (m_running && serial == m_runningSerial)
            finish(done);
    });
    QTimer::singleShot(m_timeout, this, [this, serial] {
        if (m_running && serial == m_runningSerial)
            giveUp(QStringLiteral("it did not answer within %1 ms").arg(m_timeout.count()));
    });
    job->start();
}

void LoginKeyVault::finish(QKeychain::Job* job)
{
    // m_running stays true until startNext(), so a change made by a listener of loaded is queued
    // and does not start a second job.
    ++m_runningSerial;
    const QKeychain::Error error = job->error();
    const bool absent = error == QKeychain::EntryNotFound;
    // A missing entry is a normal result for a read (no key yet) and for a delete (already gone),
    // but a failure for a write.
    if (error != QKeychain::NoError && !(absent && m_runningKind != Kind::Write)) {
        giveUp(QStringLiteral("%1 (error %2)").arg(job->errorString()).arg(int(error)));
        return;
    }
    if (m_runningKind == Kind::Read) {
        // With load() at count 0 and a setValue() before the answer, the count is 1 and the newer
        // value in memory stays.
        if (m_changes == m_changesAtRead)
            m_value = absent ? QString() : static_cast<QKeychain::ReadPasswordJob*>(job)->textData();
        completeRead();
    }
    startNext();
}

void LoginKeyVault::giveUp(const QString& reason)
{
    ++m_runningSerial;
    m_running = false;
    m_storeAvailable = false;
    // Worked out before the queue is cleared, since the read may still be waiting in it.
    const bool readPending =
        m_runningKind == Kind::Read || std::any_of(m_queue.begin(), m_queue.end(),
                                                   [](const Operation& op) { return op.kind == Kind::Read; });
    m_queue.clear();
    qCWarning(lcPrefs).noquote() << "Login key: the credential store" << m_service
                                 << "cannot be used:" << reason
                                 << "- the key is kept in memory for this run only";
    if (readPending)
        completeRead();
    emit idle();
}

void LoginKeyVault::completeRead()
{
    m_loaded = true;
    emit loaded();
}
