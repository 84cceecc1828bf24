#pragma once

#include <QByteArray>
#include <QString>

#include "screens/printing/invoice.h"

class QPrinter;

// Printing and keeping the receipt.
namespace documentprinting {

// The name print queues show for the receipt's job.
inline constexpr const char* kJobName = "Document";

// The receipt on the printer's pages as text and vector shapes, the layout of the PDF document
// fitted to the printer's page. Empty when printed, otherwise why not.
QString printReceipt(QPrinter& printer, const Invoice& invoice);

// Shows the system's print dialog, first set to `paper`, and prints there when the cashier confirms.
// Needs a widget application; empty when printed or cancelled, otherwise why not.
QString printWithDialog(const Invoice& invoice, ReceiptPaper paper);

// Every page of a PDF document (the session report) on the printer, each page fitted to the
// printer's page as a picture. Empty when printed, otherwise why not.
QString printPdf(QPrinter& printer, const QByteArray& pdf);

// Shows the system's print dialog and prints the PDF document there when the cashier confirms.
QString printWithDialog(const QByteArray& pdf);

// Writes the bytes to `path`, replacing what was there. Empty when written, otherwise why not.
QString saveFile(const QString& path, const QByteArray& pdf);

} // namespace documentprinting
