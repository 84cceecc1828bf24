/*
 * Judges whether a screenshot has content by counting its colours, and lays many screenshots out
 * on one labelled sheet. The sheet is made in two passes: the first scales and places the
 * thumbnails, and the second paints them once the height is known.
 */
#include "picture_checks.h"

#include <QFont>
#include <QHash>
#include <QPainter>

#include <algorithm>

namespace gallery {

// Two tests follow the size check: too few distinct colours, then one colour covering too much.
// The first that fails gives the reason.
QString emptinessOf(const QImage& picture)
{
    if (picture.isNull() || picture.width() < 100 || picture.height() < 100)
        return QStringLiteral("no picture");
    // Colours counted coarsely on a small copy: a filled screen has text, pictures and bars in
    // several colours; an empty one is nearly all one colour.
    const QImage small = picture.scaled(200, 200, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                             .convertToFormat(QImage::Format_RGB32);
    // The mask drops the low four bits of each channel, and alpha with them, so near shades fall
    // together: 0xFAFAFA and 0xF3F3F3 both count as 0xF0F0F0.
    QHash<QRgb, int> counts;
    for (int y = 0; y < small.height(); ++y)
        for (int x = 0; x < small.width(); ++x)
            ++counts[small.pixel(x, y) & 0xF0F0F0];
    int most = 0;
    for (const int count : counts)
        most = std::max(most, count);
    const double share = double(most) / (small.width() * small.height());
    if (counts.size() < 6)
        return QStringLiteral("only %1 colours").arg(counts.size());
    // Of the 200 x 200 = 40000 pixels, more than 38800 must share a colour to get here.
    if (share > 0.97)
        return QStringLiteral("%1 % of it is one colour").arg(qRound(share * 100));
    return {};
}

QImage contactSheet(const QString& title, const QList<Shot>& shots)
{
    constexpr int kThumbHeight = 240;
    constexpr int kLabelHeight = 28;
    constexpr int kGap = 16;
    constexpr int kSheetWidth = 2000;
    constexpr int kTitleHeight = 56;

    // Lay the thumbnails out in rows first, to know the sheet's height.
    struct Placed {
        QImage thumb;
        QString label;
        QPoint at;
    };
    QList<Placed> placed;
    int x = kGap;
    int y = kTitleHeight;
    for (const Shot& shot : shots) {
        // A file that cannot be read gives a null image of width 0; its label still gets a slot.
        const QImage thumb = QImage(shot.file).scaledToHeight(kThumbHeight, Qt::SmoothTransformation);
        // The second condition keeps a picture wider than the sheet from leaving an empty row
        // before it. A 1280 x 720 shot becomes about 427 wide, so four fit and the fifth starts a
        // new row.
        if (x + thumb.width() + kGap > kSheetWidth && x > kGap) {
            x = kGap;
            y += kThumbHeight + kLabelHeight + kGap;
        }
        placed.append({thumb, shot.label, QPoint(x, y)});
        // A narrow phone picture still takes 200 pixels, the room its label is given below.
        x += std::max(thumb.width(), 200) + kGap;
    }
    // y is the top of the last row, so one more row height completes the sheet. Without shots this
    // still gives a sheet 340 high.
    QImage sheet(kSheetWidth, y + kThumbHeight + kLabelHeight + kGap, QImage::Format_RGB32);
    sheet.fill(QColor(0xEE, 0xEE, 0xEE));
    QPainter painter(&sheet);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont heading;
    heading.setPixelSize(26);
    heading.setBold(true);
    painter.setFont(heading);
    painter.drawText(QRect(kGap, 0, kSheetWidth - 2 * kGap, kTitleHeight), Qt::AlignVCenter, title);
    QFont label;
    label.setPixelSize(15);
    painter.setFont(label);
    for (const Placed& item : placed) {
        painter.drawImage(item.at, item.thumb);
        painter.setPen(QColor(0x99, 0x99, 0x99));
        // drawRect() draws its right and bottom edges one pixel beyond the rectangle, hence the
        // smaller size.
        painter.drawRect(QRect(item.at, item.thumb.size()).adjusted(0, 0, -1, -1));
        painter.setPen(Qt::black);
        painter.drawText(QRect(item.at.x(), item.at.y() + kThumbHeight + 4, std::max(item.thumb.width(), 200),
                               kLabelHeight - 4),
                         Qt::AlignLeft | Qt::AlignTop, item.label);
    }
    return sheet;
}

} // namespace gallery
