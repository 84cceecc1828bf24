#pragma once

#include <QByteArray>
#include <QString>

class QPrinter;

// Printing and keeping the receipt's PDF document.
namespace documentprinting {

// The name print queues show for the receipt's job.
inline constexpr const char* kJobName = "Document";

// Every page of the PDF on the printer, each page fitted to the printer's page. Empty when printed,
// otherwise why not.
QString printPdf(QPrinter& printer, const QByteArray& pdf);

// Shows the system's print dialog and prints there when the cashier confirms. Needs a widget
// application; empty when printed or cancelled, otherwise why not.
QString printWithDialog(const QByteArray& pdf);

// Writes the bytes to `path`, replacing what was there. Empty when written, otherwise why not.
QString saveFile(const QString& path, const QByteArray& pdf);

} // namespace documentprinting
