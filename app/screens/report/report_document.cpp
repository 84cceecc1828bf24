/*
 * Lays out the same report lines in two ways: as a PDF drawn with a painter, and as bytes for a
 * receipt printer. The PDF side keeps a running position y, measured from the top of the printable
 * area; each line first makes sure of its room, then draws and moves y down by the height used
 * plus a gap. The receipt side has no pages: it writes the lines in order and sets size, weight
 * and alignment back after each line that changes them, so the next one starts from the normal
 * state.
 */
#include "screens/report/report_document.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

#include "screens/printing/escpos_writer.h"
#include "screens/printing/line_printer_rules.h"
#include "screens/printing/receipt_assets.h"
#include "screens/printing/receipt_content.h"

namespace reportdocument {

namespace {

constexpr double kMarginPoints = 56.69;
constexpr int kResolution = 720; // ten device units per point
// Device units in one point: 720 / 72 = 10, so a gap of 8 * kUnits is 80 units, or 8 points.
constexpr double kUnits = kResolution / 72.0;
// The receipt printer's line: 33 characters in the normal size.
constexpr int kLabelWidth = 21;
constexpr int kValueWidth = 12;

} // namespace

QByteArray pdf(const std::vector<ReportLine>& lines)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(kResolution);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(kMarginPoints, kMarginPoints, kMarginPoints, kMarginPoints),
                                     QPageLayout::Point));
    writer.setCreator(QString::fromLatin1(ReceiptContent::kShopName));
    QPainter painter(&writer);
    // Only the width and height are used, as the painter's origin already lies inside the margins.
    const QRectF page = writer.pageLayout().paintRectPixels(kResolution);
    double y = 0;

    // Draws wrapped text and returns the height it took. The box is far taller than a page, so the
    // text alone decides that height; `left` indents the text and keeps the right edge.
    const auto draw = [&](const QFont& font, const QString& text, Qt::Alignment alignment, double top,
                          double left = 0) {
        painter.setFont(font);
        const QRectF box(left, top, page.width() - left, 1e6);
        const QRectF used = painter.boundingRect(box, int(alignment | Qt::TextWordWrap), text);
        painter.drawText(box, int(alignment | Qt::TextWordWrap), text);
        return used.height();
    };
    // Starts a new page when the height no longer fits. On a page still empty (y is 0) it does
    // nothing, so an overlong text does not leave a blank page before it.
    const auto fit = [&](double height) {
        if (y > 0 && y + height > page.height()) {
            writer.newPage();
            y = 0;
        }
    };

    for (const ReportLine& line : lines) {
        switch (line.kind) {
        case ReportLine::Kind::Title: {
            const QFont font = receiptassets::medium(18);
            fit(QFontMetricsF(font, &writer).height());
            y += draw(font, line.label, Qt::AlignHCenter, y) + 8 * kUnits;
            break;
        }
        case ReportLine::Kind::Heading: {
            const QFont font = receiptassets::medium(13);
            y += 10 * kUnits;
            // Asks for twice the heading's height, so that a heading does not end up alone at the
            // foot of a page.
            fit(QFontMetricsF(font, &writer).height() * 2);
            y += draw(font, line.label, Qt::AlignLeft, y);
            painter.drawLine(QPointF(0, y + 2 * kUnits), QPointF(page.width(), y + 2 * kUnits));
            y += 6 * kUnits;
            break;
        }
        case ReportLine::Kind::Row: {
            const QFont font = receiptassets::regular(11);
            fit(QFontMetricsF(font, &writer).height());
            const double height = draw(font, line.label, Qt::AlignLeft, y);
            draw(font, line.value, Qt::AlignRight, y);
            y += height + 2 * kUnits;
            break;
        }
        case ReportLine::Kind::Note: {
            const QFont font = receiptassets::regular(11);
            fit(QFontMetricsF(font, &writer).height() * 2);
            y += draw(font, line.label, Qt::AlignLeft, y);
            const QString text = line.value.isEmpty() ? QStringLiteral("-") : line.value;
            y += draw(font, text, Qt::AlignLeft, y, 12 * kUnits) + 4 * kUnits;
            break;
        }
        }
    }
    // Ending the painter completes the PDF, so this has to come before `bytes` is returned.
    painter.end();
    return bytes;
}

QByteArray escPos(const std::vector<ReportLine>& lines)
{
    EscPosWriter out;
    out.initialise();
    for (const ReportLine& line : lines) {
        switch (line.kind) {
        case ReportLine::Kind::Title:
            out.align(Qt::AlignHCenter);
            out.size(EscPosWriter::Size::Large);
            out.bold(true);
            out.line(line.label);
            out.size(EscPosWriter::Size::Normal);
            out.bold(false);
            out.align(Qt::AlignLeft);
            break;
        case ReportLine::Kind::Heading:
            out.line({});
            out.bold(true);
            out.line(line.label);
            out.bold(false);
            out.line(QString(kLabelWidth + kValueWidth, QLatin1Char('-')));
            break;
        case ReportLine::Kind::Row:
            // A long text (a shop, the cashiers) goes under its label rather than off the paper.
            if (line.value.size() > kValueWidth) {
                // A time from reportTime has 19 characters, more than the 12 of the value column,
                // and so gets a line of its own, set right across all 33.
                out.line(line.label);
                out.line(lineprinter::row({{line.value, kLabelWidth + kValueWidth, Qt::AlignRight}}));
            } else {
                out.line(lineprinter::row(
                    {{line.label, kLabelWidth, Qt::AlignLeft}, {line.value, kValueWidth, Qt::AlignRight}}));
            }
            break;
        case ReportLine::Kind::Note:
            out.line(line.label);
            // Blank lines in a note are dropped, and an empty note prints its label alone, where
            // the PDF puts "-".
            for (const QString& text : line.value.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
                out.line(QStringLiteral("  ") + text);
            break;
        }
    }
    out.line({});
    out.cut();
    return out.bytes();
}

} // namespace reportdocument
