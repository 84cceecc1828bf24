/*
 * Keeps the opening time of each session in an INI file in the data folder, under a key such as
 * "opened/42".
 */
#include "screens/report/session_clock.h"

#include <QDir>
#include <QSettings>

#include "utils/app_settings.h"

namespace sessionclock {

namespace {

QString key(std::int64_t session)
{
    return QStringLiteral("opened/%1").arg(session);
}

QString file()
{
    return QDir(AppSettings::current().dataDir).filePath(QStringLiteral("sessions.ini"));
}

} // namespace

void recordOpened(std::int64_t session, const QDateTime& at)
{
    QSettings settings(file(), QSettings::IniFormat);
    if (!settings.contains(key(session)))
        settings.setValue(key(session), at.toString(Qt::ISODate));
}

QDateTime openedAt(std::int64_t session)
{
    QSettings settings(file(), QSettings::IniFormat);
    // A session without an entry gives an empty text, which parses to an invalid time.
    return QDateTime::fromString(settings.value(key(session)).toString(), Qt::ISODate);
}

} // namespace sessionclock
