/*
 * Holds the preferences as typed values in memory and mirrors them as tagged text to an INI file.
 * Construction reads the file once; after that, getters use memory alone. Each change updates
 * memory and QSettings together and posts one sync() for the current turn of the event loop. The
 * quit signal and the destructor sync as well, for changes whose posted call has not run.
 */
#include "storage/SharedPref/preference_store.h"

#include "storage/SharedPref/preference_codec.h"
#include "utils/app_settings.h"
#include "utils/log.h"
#include "utils/private_files.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>

// m_settings opens m_filePath, so m_filePath has to be declared before it in the class.
PreferenceStore::PreferenceStore(const QString& dataDir, QObject* parent)
    : QObject(parent)
    , m_filePath(QDir(dataDir).absoluteFilePath(QStringLiteral("preferences.ini")))
    , m_settings(m_filePath, QSettings::IniFormat)
{
    // The file is made private before the first write: each later write keeps its permissions.
    if (!private_files::makeFolder(dataDir) || !private_files::makeFile(m_filePath))
        qCWarning(lcPrefs) << "Preferences: cannot create the data folder or file in" << dataDir;
    readFile();
    // Without an application object there is no quit signal, and the destructor does the last
    // write.
    if (QCoreApplication* app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, &PreferenceStore::sync);
}

PreferenceStore::~PreferenceStore()
{
    sync();
}

std::shared_ptr<PreferenceStore> PreferenceStore::shared()
{
    static std::shared_ptr<PreferenceStore> store;
    const QString dataDir = AppSettings::current().dataDir;
    // The file path identifies the store, so a changed data folder gives a new one. Holders of the
    // old pointer go on using the old file.
    if (!store || store->m_filePath != QDir(dataDir).absoluteFilePath(QStringLiteral("preferences.ini")))
        store = std::make_shared<PreferenceStore>(dataDir);
    return store;
}

void PreferenceStore::readFile()
{
    // QSettings parsed the file when it was built, so its status already tells how the reading
    // went.
    if (m_settings.status() == QSettings::FormatError) {
        // The next write would replace the file: keep what was there for a person to look at.
        const QString copy = m_filePath + QStringLiteral(".damaged-") +
                             QDateTime::currentDateTime().toString("yyyyMMddHHmmss");
        QFile::copy(m_filePath, copy);
        qCWarning(lcPrefs).noquote() << "Preferences:" << m_filePath
                                     << "is damaged and is read as far as possible; a copy is kept at"
                                     << copy;
    } else if (m_settings.status() == QSettings::AccessError) {
        qCWarning(lcPrefs).noquote() << "Preferences: cannot read" << m_filePath << "(access denied)";
    }
    // An entry that cannot be decoded is left out of memory but stays in the file until its key is
    // set or removed, or everything is cleared.
    for (const QString& key : m_settings.allKeys()) {
        const QVariant value = prefcodec::decode(m_settings.value(key).toString());
        if (value.isValid())
            m_values.insert(key, value);
        else
            qCWarning(lcPrefs).noquote() << "Preferences: ignoring" << key << "in" << m_filePath
                                         << "because its value is not in a known form";
    }
}

// Gives the value only when its stored type is exactly the one asked for. "text:42" read through
// integer() yields the fallback, not 42. A missing key is silent, a wrong type is logged.
QVariant PreferenceStore::typed(const QString& key, QMetaType::Type type) const
{
    const auto found = m_values.constFind(key);
    if (found == m_values.constEnd())
        return {};
    if (found->typeId() != type) {
        qCWarning(lcPrefs).noquote() << "Preferences:" << key << "holds a" << found->typeName() << "where a"
                                     << QMetaType(type).name() << "is expected; using the default";
        return {};
    }
    return *found;
}

QString PreferenceStore::text(const QString& key, const QString& fallback) const
{
    const QVariant value = typed(key, QMetaType::QString);
    // A stored empty text is valid and is returned as it is; the fallback covers only a missing
    // key or a wrong type.
    return value.isValid() ? value.toString() : fallback;
}

bool PreferenceStore::boolean(const QString& key, bool fallback) const
{
    const QVariant value = typed(key, QMetaType::Bool);
    return value.isValid() ? value.toBool() : fallback;
}

std::int64_t PreferenceStore::integer(const QString& key, std::int64_t fallback) const
{
    const QVariant value = typed(key, QMetaType::LongLong);
    return value.isValid() ? value.toLongLong() : fallback;
}

double PreferenceStore::real(const QString& key, double fallback) const
{
    const QVariant value = typed(key, QMetaType::Double);
    // An entry stored as "int:5" is not widened to 5.0 but gives the fallback.
    return value.isValid() ? value.toDouble() : fallback;
}

void PreferenceStore::setText(const QString& key, const QString& value)
{
    store(key, value);
}
void PreferenceStore::setBoolean(const QString& key, bool value)
{
    store(key, value);
}
void PreferenceStore::setInteger(const QString& key, std::int64_t value)
{
    // std::int64_t can be another C++ type than qint64 (long on 64-bit Linux). The cast makes the
    // variant a LongLong, the type that encode() and integer() look for.
    store(key, qint64(value));
}
void PreferenceStore::setReal(const QString& key, double value)
{
    store(key, value);
}

// The one path for all setters: memory takes the typed value, so the next getter sees it at once,
// and QSettings takes the encoded text. Updating only one of them would make the running till and
// its next start disagree.
void PreferenceStore::store(const QString& key, const QVariant& value)
{
    m_values.insert(key, value);
    m_settings.setValue(key, prefcodec::encode(value));
    scheduleSync();
}

void PreferenceStore::remove(const QString& key)
{
    m_values.remove(key);
    m_settings.remove(key);
    scheduleSync();
}

// Clearing QSettings also removes entries that were ignored at start and so were never in memory.
void PreferenceStore::clear()
{
    m_values.clear();
    m_settings.clear();
    scheduleSync();
}

void PreferenceStore::scheduleSync()
{
    // Six setters in a row, as when an agent is saved, post one call: the first sets the flag and
    // the other five return here.
    if (m_syncScheduled)
        return;
    m_syncScheduled = true;
    // One file write for all the changes of this turn; a posted call dies with the store, and the
    // destructor syncs whatever is left.
    QMetaObject::invokeMethod(this, &PreferenceStore::sync, Qt::QueuedConnection);
}

bool PreferenceStore::sync()
{
    // Reset before writing, so a later change posts a new call. A direct sync() does not cancel a
    // call already posted, which then finds nothing left to write.
    m_syncScheduled = false;
    // QSettings also takes in changes that others made to the file, but m_values is not refreshed,
    // so getters do not see them.
    m_settings.sync();
    // A damaged file read at start leaves FormatError behind; only an access error means not written.
    const bool ok = m_settings.status() != QSettings::AccessError;
    // Logs only when the outcome changes: two failed syncs in a row give one warning.
    if (!ok && !m_writeFailing)
        qCWarning(lcPrefs).noquote()
            << "Preferences: cannot write" << m_filePath
            << "(access denied or disk full); the values are kept in memory for this run";
    else if (ok && m_writeFailing)
        qCInfo(lcPrefs).noquote() << "Preferences:" << m_filePath << "is written again";
    m_writeFailing = !ok;
    return ok;
}
