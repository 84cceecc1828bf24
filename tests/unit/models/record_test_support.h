#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include <QString>
#include <QTest>

#include "models/common/json_fields.h"

// Reads JSON text with one record's reader and gives back the text its writer produces.
using RoundTrip = std::function<std::string(const json::Json&)>;
using RoundTrips = std::map<QString, RoundTrip>;

template <class R> RoundTrip roundTripOf()
{
    return [](const json::Json& object) { return json::toText(R::fromJson(object).toJson()); };
}

inline QString rewritten(const RoundTrips& records, const QString& record, const QString& text)
{
    return QString::fromStdString(records.at(record)(json::parse(text.toStdString())));
}

// The error a reader raises for the text, or nothing when it reads.
inline std::optional<json::RecordError> readError(const RoundTrips& records, const QString& record,
                                                  const QString& text)
{
    try {
        records.at(record)(json::parse(text.toStdString()));
    } catch (const json::RecordError& error) {
        return error;
    }
    return std::nullopt;
}

// The current row of a round-trip table (columns record, input, expected): the writer gives exactly
// the expected text.
inline void verifyRoundTrip(const RoundTrips& records)
{
    QFETCH(QString, record);
    QFETCH(QString, input);
    QFETCH(QString, expected);
    QCOMPARE(rewritten(records, record, input), expected);
}

inline void addWrongKindColumns()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("failingRecord");
    QTest::addColumn<QString>("failingKey");
    QTest::addColumn<QString>("messageStart");
}

// The current row of a wrong-kind table: reading fails, naming the record and the key.
inline void verifyWrongKind(const RoundTrips& records)
{
    QFETCH(QString, record);
    QFETCH(QString, input);
    QFETCH(QString, failingRecord);
    QFETCH(QString, failingKey);
    QFETCH(QString, messageStart);
    const auto error = readError(records, record, input);
    QVERIFY(error);
    QCOMPARE(QString::fromStdString(error->record()), failingRecord);
    QCOMPARE(QString::fromStdString(error->key()), failingKey);
    QVERIFY2(QString(error->what()).startsWith(messageStart), error->what());
}
