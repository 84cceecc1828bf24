/*
 * Lays out a receipt as one run of printer commands, top to bottom, and returns the bytes for
 * sending. The text comes ready-made in ReceiptContent; this code picks alignment, weight and
 * column widths and leaves the command bytes to EscPosWriter. Alignment, bold and size persist in
 * the writer from one line to the next, so the order of the calls matters.
 */
#include "screens/printing/escpos_receipt.h"

#include "screens/printing/escpos_writer.h"
#include "screens/printing/line_printer_rules.h"

namespace {

const QString kSeparator(20, QLatin1Char('-'));

// A centred line in bold at the given size; rows that follow are left-aligned again.
void heading(EscPosWriter& out, const QString& text, EscPosWriter::Size size)
{
    // These settings stay on after the line: a caller that wants left-aligned or light text next
    // must switch back itself, as escPosReceipt() does before the separators and the items.
    out.align(Qt::AlignHCenter);
    out.size(size);
    out.bold(true);
    out.line(text);
}

void twoColumns(EscPosWriter& out, const ReceiptRow& row, int leftWidth, int rightWidth)
{
    out.line(
        lineprinter::row({{row.left, leftWidth, Qt::AlignLeft}, {row.right, rightWidth, Qt::AlignRight}}));
}

void items(EscPosWriter& out, const ReceiptContent& content)
{
    for (const ReceiptItem& item : content.items) {
        const QStringList chunks = lineprinter::nameChunks(item.name);
        for (qsizetype i = 0; i < chunks.size(); ++i) {
            // The price stands beside the first piece of a long name; the other pieces follow on
            // rows of their own in the name column.
            if (i == 0)
                twoColumns(out, {chunks[i], item.price}, lineprinter::kNameWidth,
                           lineprinter::priceWidth(item.price));
            else
                out.line(lineprinter::row({{chunks[i], lineprinter::kNameWidth, Qt::AlignLeft}}));
        }
        if (item.discount)
            twoColumns(out, *item.discount, 23, 10);
    }
}

} // namespace

QByteArray escPosReceipt(const ReceiptContent& content, const QImage& logo)
{
    using Size = EscPosWriter::Size;
    EscPosWriter out;
    out.initialise();
    out.align(Qt::AlignHCenter);
    // Stretched to a square whatever its proportions. At 150 dots a row takes 19 bytes, so the
    // raster is 19 x 150 = 2850 bytes.
    if (!logo.isNull())
        out.image(logo.scaled(EscPosWriter::kLogoDots, EscPosWriter::kLogoDots, Qt::IgnoreAspectRatio,
                              Qt::SmoothTransformation));
    out.line({});
    heading(out, QString::fromLatin1(ReceiptContent::kShopName), Size::Large);
    heading(out, content.phoneLine, Size::Normal);
    heading(out, content.web, Size::Normal);
    out.bold(false);
    out.line(kSeparator);
    heading(out, content.orderLine, Size::Normal);
    heading(out, content.printedAt, Size::Normal);

    // The header leaves centring on, and column rows line up only when printed from the left edge.
    out.align(Qt::AlignLeft);
    out.line({});
    out.size(Size::Normal);
    out.bold(true);
    items(out, content);

    out.line({});
    twoColumns(out, content.total, 10, 24);
    for (const ReceiptRow& payment : content.payments)
        twoColumns(out, payment, 23, 10);
    twoColumns(out, content.change, 23, 10);
    if (content.discounts)
        twoColumns(out, *content.discounts, 23, 10);

    out.line({});
    out.align(Qt::AlignHCenter);
    out.bold(false);
    out.line(kSeparator);
    heading(out, content.servedBy, Size::Normal);
    // A missing name or phone still prints an empty line, so the footer has the same number of
    // lines for each sale.
    heading(out, content.customerName.value_or(QString()), Size::Normal);
    heading(out, content.customerPhone.value_or(QString()), Size::Normal);

    out.cut();
    // The pulse follows the cut in the same buffer, and a sale without cash leaves the drawer
    // shut.
    if (content.paidInCash)
        out.drawerPulse();
    return out.bytes();
}
