#pragma once

#include <QFont>
#include <QImage>
#include <QString>

// The fonts and pictures of the receipt, from the program's assets.
namespace receiptassets {

// The receipt's face: a Helvetica-metric font carried with the program, so every till embeds the same;
// the scripts it lacks come from the language's script families.
QFont regular(double points, const QString& language = QStringLiteral("en"));
// Roboto Medium, for amounts, with the same fallbacks.
QFont medium(double points, const QString& language = QStringLiteral("en"));
// The logo of the document.
QImage logo();
// The logo of the line printer: black and white.
QImage blackAndWhiteLogo();

} // namespace receiptassets
