/*
 * Brings receipts and PDF documents to a printer or to disk. An Invoice paints itself on the
 * printer, while PDF bytes are loaded and each page is drawn as a picture; both routes have a
 * variant that asks with the system dialog first. Every function reports by its returned text:
 * empty means nothing went wrong, which includes a cancelled dialog.
 */
#include "screens/printing/document_printing.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPdfDocument>
#include <QPrintDialog>
#include <QPrinter>
#include <QSaveFile>

#include <algorithm>

#include "utils/private_files.h"

namespace documentprinting {

QString printReceipt(QPrinter& printer, const Invoice& invoice)
{
    if (!invoice.paint(printer))
        return QStringLiteral("the printer \"%1\" did not accept the job").arg(printer.printerName());
    return {};
}

QString printWithDialog(const Invoice& invoice, ReceiptPaper paper)
{
    // QPrintDialog is a widget, and creating one without a QApplication ends the program, so this
    // is checked before anything is built.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return QStringLiteral("the print dialog needs a widget application");
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QString::fromLatin1(kJobName));
    // Must be set before the dialog opens, which starts from the printer's settings. The invoice
    // reads the layout when it paints, so a paper chosen in the dialog is the one used.
    printer.setPageLayout(receiptPageLayout(paper));
    QPrintDialog dialog(&printer);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return printReceipt(printer, invoice);
}

QString printPdf(QPrinter& printer, const QByteArray& pdf)
{
    QByteArray bytes = pdf;
    // Declared before `document` and so destroyed after it: the document keeps reading from this
    // buffer while its pages are rendered.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&buffer);
    if (document.status() != QPdfDocument::Status::Ready)
        return QStringLiteral("the receipt cannot be read as a PDF document");
    QPainter painter;
    if (!painter.begin(&printer))
        return QStringLiteral("the printer \"%1\" did not accept the job").arg(printer.printerName());
    for (int page = 0; page < document.pageCount(); ++page) {
        // painter.begin() has already opened the first page, so asking for one at index 0 would
        // put a blank sheet in front. The message counts from one: failing at index 2 reports page
        // 3.
        if (page > 0 && !printer.newPage())
            return QStringLiteral("printing stopped at page %1").arg(page + 1);
        const QRect target = painter.viewport();
        // 300 dots per inch is as sharp as receipts get; the printer's full resolution would take
        // hundreds of megabytes per page.
        const int dpi = std::min(printer.resolution(), 300);
        // Page sizes come in points, 72 to the inch: 595 x 842 points at 300 dpi give 2479 x 3508
        // pixels. A 203 dpi printer keeps its own 203.
        const QSize pixels = (document.pagePointSize(page) * dpi / 72.0).toSize();
        // Rendered pages are transparent where the page is blank.
        QImage sheet(pixels, QImage::Format_RGB32);
        sheet.fill(Qt::white);
        QPainter(&sheet).drawImage(0, 0, document.render(page, pixels));
        painter.drawImage(QRect(target.topLeft(), sheet.size().scaled(target.size(), Qt::KeepAspectRatio)),
                          sheet);
    }
    painter.end();
    return {};
}

QString printWithDialog(const QByteArray& pdf)
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return QStringLiteral("the print dialog needs a widget application");
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QString::fromLatin1(kJobName));
    QPrintDialog dialog(&printer);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return printPdf(printer, pdf);
}

QString saveFile(const QString& path, const QByteArray& pdf)
{
    // A receipt names the customer: the folder and the file are for the till's user only.
    if (!private_files::makePrivateFolder(QFileInfo(path).absolutePath()))
        return QStringLiteral("the folder of %1 cannot be made").arg(path);
    // QSaveFile writes to a temporary file and renames it on commit(), so a failed write leaves an
    // earlier file at `path` untouched.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    // Set before the bytes are written, so the temporary file is already restricted when the
    // receipt goes in.
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    if (file.write(pdf) != pdf.size() || !file.commit())
        return file.errorString();
    // Applied again to the final path. An error here is reported although the new content is
    // already in place.
    if (!QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner))
        return QStringLiteral("%1 cannot be made private").arg(path);
    return {};
}

} // namespace documentprinting
