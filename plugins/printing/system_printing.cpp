/*
 * Lists the system's printers through Qt and prints PDF files by drawing each page as an image.
 * PrintPdf opens the document, finds the printer and starts the job in that order, so the error
 * names the first step that failed.
 */
#include "system_printing.h"

#include <QImage>
#include <QPainter>
#include <QPdfDocument>
#include <QPrinter>
#include <QPrinterInfo>

namespace pos::plugins {

namespace {

// Returns false every time, so a caller can report and leave in one statement; a null error
// pointer just drops the message.
bool Fail(std::string* error, const QString& message)
{
    if (error != nullptr) {
        *error = message.toStdString();
    }
    return false;
}

} // namespace

std::vector<std::string> SystemPrinting::PrinterNames() const
{
    std::vector<std::string> names;
    for (const QString& name : QPrinterInfo::availablePrinterNames()) {
        names.push_back(name.toStdString());
    }
    return names;
}

std::string SystemPrinting::DefaultPrinterName() const
{
    return QPrinterInfo::defaultPrinterName().toStdString();
}

bool SystemPrinting::PrintPdf(const std::string& pdf_path, const std::string& printer_name,
                              std::string* error)
{
    const QString path = QString::fromStdString(pdf_path);
    const QString name = QString::fromStdString(printer_name);
    QPdfDocument document;
    if (document.load(path) != QPdfDocument::Error::None) {
        return Fail(error, QStringLiteral("Cannot print %1: it cannot be read as a PDF document.").arg(path));
    }
    const QPrinterInfo info = QPrinterInfo::printerInfo(name);
    // An unknown name gives a null info, caught here before a QPrinter is built from it.
    if (info.isNull()) {
        return Fail(error,
                    QStringLiteral("Cannot print %1: there is no printer named \"%2\".").arg(path, name));
    }
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setDocName(path);
    QPainter painter;
    if (!painter.begin(&printer)) {
        return Fail(
            error,
            QStringLiteral("Cannot print %1: the printer \"%2\" did not accept the job.").arg(path, name));
    }
    for (int page = 0; page < document.pageCount(); ++page) {
        // begin() has already opened the first page, so newPage() is needed from the second on.
        // Pages count from 0, so a stop at index 2 is reported as page 3.
        if (page > 0 && !printer.newPage()) {
            painter.end();
            return Fail(error, QStringLiteral("Printing %1 stopped at page %2.").arg(path).arg(page + 1));
        }
        const QRect target = painter.viewport();
        const QSizeF points = document.pagePointSize(page);
        // PDF sizes are in points, 72 to the inch: at 600 dpi a 595 by 842 page becomes 4958 by
        // 7017 pixels. Each side is capped at twice the viewport, which limits the memory one page
        // takes.
        const QSize pixels = (points * printer.resolution() / 72.0).toSize().boundedTo(target.size() * 2);
        QImage image = document.render(page, pixels);
        // Rendered pages are transparent where the page is blank.
        QImage on_white(image.size(), QImage::Format_RGB32);
        on_white.fill(Qt::white);
        // The temporary painter ends with this statement, so on_white is complete before it is
        // drawn on the printer.
        QPainter(&on_white).drawImage(0, 0, image);
        // Scales the page to fit the viewport in proportion, from the top left corner; spare room
        // stays at the right or bottom.
        painter.drawImage(QRect(target.topLeft(), on_white.size().scaled(target.size(), Qt::KeepAspectRatio)),
                          on_white);
    }
    painter.end();
    return true;
}

} // namespace pos::plugins
