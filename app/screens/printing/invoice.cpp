/*
 * Paints a receipt on any paged device, a PDF writer or a printer, with the same code.
 * Invoice::paint() walks the content from top to bottom and hands each piece to ReceiptPages,
 * which measures it, starts a page if it does not fit, draws it and moves its vertical position
 * down. All positions are kept in points and turned into device units only when drawing. The page
 * layout must be set on the device before painting, because the column and the page height are
 * taken from it once.
 */
#include "screens/printing/invoice.h"

#include <QBuffer>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>

#include "helper/app_localization_delegate.h"
#include "screens/printing/receipt_assets.h"

namespace {

constexpr int kResolution = 720; // ten device units per point keeps positions exact enough

// A roll is cut where the receipt ends; a page this long holds most receipts in one piece.
constexpr double kRollLengthMm = 297;
constexpr double kRollMarginMm = 3;

// Draws in points on a paged device whose pages are filled from the top; starts a page with the
// header whenever the next piece does not fit. A right-to-left receipt starts its texts at the right
// edge and puts the amounts at the left; amounts always read left to right.
class ReceiptPages {
public:
    // Holds references to the device, the content and the logo, so all three must outlive it. The
    // painter begins here and ends with this object.
    ReceiptPages(QPagedPaintDevice& device, const ReceiptContent& content, const QImage& logo)
        : m_writer(device)
        , m_content(content)
        , m_logo(logo)
        , m_painter(&device)
        , m_rightToLeft(isRightToLeft(content.language))
        , m_unitsPerPoint(device.logicalDpiY() / 72.0)
    {
        // Only the size of the area is used, as the painter's origin already lies inside the
        // margins. An 80 mm roll with 3 mm margins leaves 74 mm, about 210 points, and the column
        // is narrowed to that if it would be wider.
        const QRectF area = device.pageLayout().paintRect(QPageLayout::Point);
        m_bottom = area.height();
        m_column = std::min(Invoice::kColumnPoints, area.width());
        m_left = (area.width() - m_column) / 2;
        // A device that refuses the painter gets no header; active() then tells paint() to give
        // up.
        if (m_painter.isActive())
            header();
    }

    bool active() const { return m_painter.isActive(); }

    // A gap that would cross the bottom edge starts the next page instead, and its remainder is
    // not carried over.
    void space(double points)
    {
        // Space is dropped where a page begins.
        if (m_y + points > m_bottom)
            newPage();
        else
            m_y += points;
    }

    // A text at the start of the column (its left edge, the right one when mirrored), or centred.
    void line(const QString& text, double size, bool centred = false)
    {
        const QFont font = receiptassets::regular(size, m_content.language);
        const double height = heightOf(font, text, m_column);
        // Has to come before the rectangle is built, because a page change moves m_y.
        fit(height);
        draw(font, QRectF(m_left, m_y, m_column, height), centred ? Qt::AlignHCenter : start(), text,
             Qt::LayoutDirectionAuto);
        m_y += height;
    }

    // The label at the start of the column (wrapping before the amount), the amount at its end.
    void row(const ReceiptRow& row, double size, bool mediumAmount)
    {
        const QFont left = receiptassets::regular(size, m_content.language);
        const QFont right = mediumAmount ? receiptassets::medium(size, m_content.language) : left;
        const double rightWidth = widthOf(right, row.right);
        // The amount keeps its width plus a gap of 8 and the label gets the rest, but at least a
        // third: in a column of 210, an amount of 40 leaves 162, and one of 150 leaves 70 rather
        // than 52.
        const double leftWidth = std::max(m_column / 3, m_column - rightWidth - 8);
        // The taller side sets the row height. The extra point keeps rounding from wrapping the
        // amount while it is measured.
        const double height =
            std::max(heightOf(left, row.left, leftWidth), heightOf(right, row.right, rightWidth + 1));
        fit(height);
        // When mirrored, the label's box is pushed to the right edge: with 162 of 210 it starts 48
        // points into the column.
        const double labelX = m_rightToLeft ? m_left + m_column - leftWidth : m_left;
        draw(left, QRectF(labelX, m_y, leftWidth, height), start(), row.left, Qt::LayoutDirectionAuto);
        draw(right, QRectF(m_left, m_y, m_column, height), end(), row.right, Qt::LeftToRight);
        m_y += height;
    }

    // Keeps a row and what belongs under it on one page.
    void keep(double points) { fit(points); }

    // The width is far beyond any page, so this is the height of one unwrapped line.
    double rowHeight(double size) const
    {
        return heightOf(receiptassets::regular(size, m_content.language), QStringLiteral("X"), 1e6);
    }

private:
    Qt::Alignment start() const { return m_rightToLeft ? Qt::AlignRight : Qt::AlignLeft; }
    Qt::Alignment end() const { return m_rightToLeft ? Qt::AlignLeft : Qt::AlignRight; }

    double units(double points) const { return points * m_unitsPerPoint; }

    QRectF toDevice(const QRectF& points) const
    {
        return QRectF(units(points.x()), units(points.y()), units(points.width()), units(points.height()));
    }

    double heightOf(const QFont& font, const QString& text, double width) const
    {
        // Measured against the device, so the results are in its units and are divided back to
        // points. An empty text still counts as one line high.
        const QFontMetricsF metrics(font, &m_writer);
        const QRectF box = metrics.boundingRect(QRectF(0, 0, units(width), 1e9), Qt::TextWordWrap, text);
        return std::max(box.height(), metrics.height()) / m_unitsPerPoint;
    }

    double widthOf(const QFont& font, const QString& text) const
    {
        return QFontMetricsF(font, &m_writer).horizontalAdvance(text) / m_unitsPerPoint;
    }

    // The alignment is taken as it stands; the direction only orders the characters of the text.
    void draw(const QFont& font, const QRectF& points, Qt::Alignment alignment, const QString& text,
              Qt::LayoutDirection direction)
    {
        m_painter.setFont(font);
        m_painter.setLayoutDirection(direction);
        // AlignAbsolute stops Qt from swapping left and right for right-to-left text; start() and
        // end() have already mirrored the sides.
        m_painter.drawText(toDevice(points), int(alignment | Qt::AlignAbsolute | Qt::AlignTop | Qt::TextWordWrap),
                           text);
    }

    void fit(double height)
    {
        // A piece taller than a page is drawn where the content begins, since another page would
        // give it no more room. m_contentTop is kept across pages, so the lines of a repeated
        // header lie above it and do not start yet another page.
        if (m_y + height > m_bottom && m_y > m_contentTop)
            newPage();
    }

    void newPage()
    {
        m_writer.newPage();
        // Back to the top before the header is drawn, which moves m_y on from there.
        m_y = 0;
        header();
    }

    void header()
    {
        m_y += 8;
        if (!m_logo.isNull()) {
            const QSizeF box(m_column, 72);
            // Fitted without distortion and centred in a box 72 points high: a 400 x 200 logo
            // becomes 144 x 72 and, in a column of 210, starts 33 points in.
            const QSizeF size = QSizeF(m_logo.size()).scaled(box, Qt::KeepAspectRatio);
            const QRectF target(m_left + (box.width() - size.width()) / 2,
                                m_y + (box.height() - size.height()) / 2, size.width(), size.height());
            m_painter.drawImage(toDevice(target), m_logo);
        }
        // The logo's room is taken even without a logo, so the shop name starts 96 points down
        // either way.
        m_y += 72 + 16;
        line(QString::fromLatin1(ReceiptContent::kShopName), 12);
        line(m_content.phoneLine, 12);
        line(m_content.web, 12);
        divider();
        line(m_content.servedBy, 12);
        m_y += 16;
        if (m_content.customerName)
            line(*m_content.customerName, 14);
        if (m_content.customerPhone)
            line(*m_content.customerPhone, 14);
        m_y += 30;
        // Marks where content starts on a page; fit() compares against it to tell whether anything
        // stands below the header yet.
        m_contentTop = m_y;
    }

    void divider()
    {
        // The rule runs through the middle of a band 16 points high. Saving and restoring the
        // painter keeps the grey pen away from the texts that follow.
        const double middle = m_y + 8;
        m_painter.save();
        m_painter.setPen(QPen(Qt::gray, units(1)));
        m_painter.drawLine(QPointF(units(m_left), units(middle)),
                           QPointF(units(m_left + m_column), units(middle)));
        m_painter.restore();
        m_y += 16;
    }

    QPagedPaintDevice& m_writer;
    const ReceiptContent& m_content;
    const QImage& m_logo;
    QPainter m_painter;
    const bool m_rightToLeft;
    double m_unitsPerPoint;
    double m_column = Invoice::kColumnPoints;
    double m_left = 0;
    double m_bottom = 0;
    double m_y = 0;
    double m_contentTop = 0;
};

} // namespace

Invoice::Invoice(ReceiptContent content, QImage logo)
    : m_content(std::move(content))
    , m_logo(std::move(logo))
{
}

QPageLayout receiptPageLayout(ReceiptPaper paper)
{
    // ExactMatch keeps Qt from replacing the roll's size with a standard paper that is nearly as
    // large.
    const auto roll = [](double widthMm, const char* name) {
        return QPageLayout(QPageSize(QSizeF(widthMm, kRollLengthMm), QPageSize::Millimeter,
                                     QString::fromLatin1(name), QPageSize::ExactMatch),
                           QPageLayout::Portrait,
                           QMarginsF(kRollMarginMm, kRollMarginMm, kRollMarginMm, kRollMarginMm),
                           QPageLayout::Millimeter);
    };
    const QMarginsF margins(Invoice::kMarginPoints, Invoice::kMarginPoints, Invoice::kMarginPoints,
                            Invoice::kMarginPoints);
    switch (paper) {
    case ReceiptPaper::Letter:
        return QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, margins, QPageLayout::Point);
    case ReceiptPaper::Roll80:
        return roll(80, "Roll 80 mm");
    case ReceiptPaper::Roll58:
        return roll(58, "Roll 58 mm");
    case ReceiptPaper::A4:
        // Leaves the switch for the A4 layout at the end, which also serves as the result for a
        // value outside the enum.
        break;
    }
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, margins, QPageLayout::Point);
}

QByteArray Invoice::buildPdf() const
{
    QByteArray bytes;
    {
        // The inner block destroys the writer and then the buffer before `bytes` is returned. The
        // PDF itself is completed when the painter inside paint() ends.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        // 720 units per inch over 72 points per inch gives the factor of 10 that ReceiptPages
        // reads from the device.
        writer.setResolution(kResolution);
        writer.setPageLayout(receiptPageLayout(ReceiptPaper::A4));
        writer.setCreator(QString::fromLatin1(ReceiptContent::kShopName));
        paint(writer);
    }
    return bytes;
}

bool Invoice::paint(QPagedPaintDevice& device) const
{
    ReceiptPages pages(device, m_content, m_logo);
    if (!pages.active())
        return false;

    for (const ReceiptItem& item : m_content.items) {
        // Reserves room for the item and its discount together, so a page does not end between two
        // one-line rows. A name that wraps is measured again by row().
        pages.keep(pages.rowHeight(14) * (item.discount ? 2 : 1));
        pages.row({item.name, item.price}, 14, true);
        if (item.discount)
            pages.row(*item.discount, 14, false);
        pages.space(14);
    }

    pages.space(16);
    pages.row(m_content.total, 16, true);
    pages.space(16);
    for (const ReceiptRow& payment : m_content.payments)
        pages.row(payment, 14, true);
    pages.space(16);
    pages.row(m_content.change, 16, true);
    pages.space(16);
    if (m_content.discounts)
        pages.row(*m_content.discounts, 14, false);

    pages.space(10);
    // Keeps the order line and the printing time together at the foot of the receipt.
    pages.keep(pages.rowHeight(14) * 2);
    pages.line(m_content.orderLine, 14, true);
    pages.line(m_content.printedAt, 14, true);
    return true;
}
