#pragma once

#include <QObject>
#include <QString>

#include <QCoroTask>

#include <chrono>
#include <deque>
#include <memory>

namespace QKeychain {
class Job;
}

// The agent's login key in the operating system's credential store (Secret Service, Credential
// Manager), never in a file or a log. The value is held in memory, so a read sees the last write at
// once; writes and deletes reach the store one after another in the order issued, each bounded by a
// time-out (a locked keyring may show a prompt that nobody answers). When the store fails or does not
// answer, the key lives in memory for the rest of the run and one warning says so, without the value.
class LoginKeyVault : public QObject {
    Q_OBJECT

public:
    LoginKeyVault(QString service, QString account,
                  std::chrono::milliseconds timeout = std::chrono::seconds(3), QObject* parent = nullptr);

    // The vault of the given data folder: each folder has its own entry, so a fresh folder starts
    // without a key and a logout in one folder leaves the others alone.
    static std::unique_ptr<LoginKeyVault> forDataDir(const QString& dataDir);
    // The vault of this run's data folder, made on first use and remade when the folder changes.
    static std::shared_ptr<LoginKeyVault> shared();

    // Reads the stored key once; start-up awaits this before anything reads the key.
    QCoro::Task<void> load();
    // Completes when every write and delete issued so far has been answered or given up on.
    QCoro::Task<void> settle();

    QString value() const { return m_value; }
    void setValue(const QString& value);
    void remove();

    bool isLoaded() const { return m_loaded; }
    // A write, delete or read is still out or queued.
    bool busy() const { return m_running || !m_queue.empty(); }
    // False once the store has failed or not answered in this run.
    bool storeAvailable() const { return m_storeAvailable; }

Q_SIGNALS:
    void loaded();
    void idle();

private:
    enum class Kind { Read, Write, Delete };
    struct Operation {
        Kind kind;
        QString value;
    };

    void enqueue(Operation operation);
    void startNext();
    void finish(QKeychain::Job* job);
    void giveUp(const QString& reason);
    void completeRead();

    QString m_service;
    QString m_account;
    std::chrono::milliseconds m_timeout;
    QString m_value;
    std::deque<Operation> m_queue;
    bool m_running = false;
    quint64 m_runningSerial = 0;
    Kind m_runningKind = Kind::Read;
    // Counts local changes, so a read that was overtaken by a write does not undo it.
    quint64 m_changes = 0;
    quint64 m_changesAtRead = 0;
    bool m_loadStarted = false;
    bool m_loaded = false;
    bool m_storeAvailable = true;
};
