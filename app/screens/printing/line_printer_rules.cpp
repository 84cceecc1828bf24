/*
 * Fits receipt text into fixed character columns: nameChunks() breaks a long name into pieces,
 * priceWidth() sizes the price column and row() joins padded columns into one line.
 */
#include "screens/printing/line_printer_rules.h"

namespace lineprinter {

QStringList nameChunks(const QString& name)
{
    QStringList chunks;
    QString rest = name;
    while (!rest.isEmpty()) {
        if (rest.size() <= kNameChunk) {
            chunks << rest;
            break;
        }
        // "Organic Green Tea Leaves" has its last space within 18 characters at index 17, giving
        // "Organic Green Tea" and then "Leaves".
        qsizetype cut = rest.left(kNameChunk).lastIndexOf(QLatin1Char(' '));
        // Covers both no space (-1) and a space only at the start (0), which would give an empty
        // piece.
        if (cut <= 0)
            cut = kNameChunk;
        chunks << rest.left(cut);
        qsizetype next = cut;
        while (next < rest.size() && rest[next].isSpace())
            ++next;
        rest = rest.mid(next);
    }
    return chunks;
}

int priceWidth(const QString& priceText)
{
    return priceText.size() > 6 ? 12 : 10;
}

QString row(const std::vector<Column>& columns)
{
    QString line;
    for (const Column& column : columns) {
        // A name may lose its end; an amount is never cut.
        line += column.alignment & Qt::AlignRight
                    ? column.text.rightJustified(column.width)
                    : column.text.leftJustified(column.width, QLatin1Char(' '), true);
    }
    return line;
}

} // namespace lineprinter
