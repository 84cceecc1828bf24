#pragma once

#include <QString>
#include <QVariant>

// The text form of a typed preference in the file. INI files keep only text, so each value carries its
// type: "text:...", "bool:true", "int:42", "double:0.1" (the shortest text that reads back exactly).
namespace prefcodec {

// Accepts QString, bool, qint64 and double values.
QString encode(const QVariant& value);

// The typed value, or an invalid QVariant when the text is not one of the forms above.
QVariant decode(const QString& text);

} // namespace prefcodec
