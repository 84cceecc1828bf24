// Reads what the fake application recorded: one JSON object per line.
#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

QList<QJsonObject> ReadRecords(const QString& path);

// The first record of that event, or an empty object.
QJsonObject FindEvent(const QList<QJsonObject>& records, const QString& event);
