#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// How the line printer fits the receipt into fixed columns of characters.
namespace lineprinter {

constexpr int kNameChunk = 18;
constexpr int kNameWidth = 24;

struct Column {
    QString text;
    int width;
    Qt::Alignment alignment;
};

// The name cut into pieces of at most 18 characters, at the last space that keeps a piece within
// them (or at 18 when there is none); each following piece starts without leading white space.
QStringList nameChunks(const QString& name);

// The width of the price column: 12 for a price text longer than 6 characters, 10 otherwise.
int priceWidth(const QString& priceText);

// The columns as one line, each text padded to its width on its side; a left text longer than its
// width is cut, a right one (an amount) is kept whole.
QString row(const std::vector<Column>& columns);

} // namespace lineprinter
