/*
 * Parses a record file into a list in file order and searches it by event name; a file that cannot
 * be opened gives an empty list.
 */
#include "record_file.h"

#include <QFile>
#include <QJsonDocument>

QList<QJsonObject> ReadRecords(const QString& path)
{
    QList<QJsonObject> records;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return records;
    }
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        if (!line.isEmpty()) {
            // A line that does not parse still adds an empty object.
            records.append(QJsonDocument::fromJson(line).object());
        }
    }
    return records;
}

QJsonObject FindEvent(const QList<QJsonObject>& records, const QString& event)
{
    for (const QJsonObject& record : records) {
        if (record.value(QStringLiteral("event")).toString() == event) {
            return record;
        }
    }
    return {};
}
