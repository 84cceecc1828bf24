#pragma once

#include <QFont>
#include <QImage>

// The fonts and pictures of the receipt, from the program's assets.
namespace receiptassets {

// The receipt's face: a Helvetica-metric font carried with the program, so every till embeds the same.
QFont regular(double points);
// Roboto Medium, for amounts.
QFont medium(double points);
// The logo of the document.
QImage logo();
// The logo of the line printer: black and white.
QImage blackAndWhiteLogo();

} // namespace receiptassets
