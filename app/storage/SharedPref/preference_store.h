#pragma once

#include <QHash>
#include <QObject>
#include <QSettings>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <memory>

// The preferences of one data folder: typed values (text, bool, 64-bit int, double) kept in memory and
// persisted to <dataDir>/preferences.ini. Reads come from memory, so a read always sees every earlier
// write; each write updates memory at once and reaches the file in the order issued, synced on the next
// turn of the event loop (or at once with sync(), and always on destruction).
class PreferenceStore : public QObject {
    Q_OBJECT

public:
    explicit PreferenceStore(const QString& dataDir, QObject* parent = nullptr);
    ~PreferenceStore() override;

    // The store of this run's data folder (AppSettings::current().dataDir), made on first use and
    // remade when that folder changes (tests switch folders).
    static std::shared_ptr<PreferenceStore> shared();

    QString filePath() const { return m_filePath; }
    bool contains(const QString& key) const { return m_values.contains(key); }

    // The stored value, or the fallback when the key is absent or holds another type.
    QString text(const QString& key, const QString& fallback = {}) const;
    bool boolean(const QString& key, bool fallback = false) const;
    std::int64_t integer(const QString& key, std::int64_t fallback = 0) const;
    double real(const QString& key, double fallback = 0.0) const;

    void setText(const QString& key, const QString& value);
    void setBoolean(const QString& key, bool value);
    void setInteger(const QString& key, std::int64_t value);
    void setReal(const QString& key, double value);
    void remove(const QString& key);
    void clear();

    // Writes pending changes to the file now; false (and a warning) when the file cannot be written.
    bool sync();

private:
    void store(const QString& key, const QVariant& value);
    QVariant typed(const QString& key, QMetaType::Type type) const;
    void scheduleSync();
    void readFile();

    QString m_filePath;
    QSettings m_settings;
    QHash<QString, QVariant> m_values;
    bool m_syncScheduled = false;
    bool m_writeFailing = false;
};
