#pragma once

#include <QImage>
#include <QList>
#include <QString>

// What the gallery asks of its pictures, and the sheet that shows them together.
namespace gallery {

// Why `picture` shows no filled screen (one colour nearly everywhere, as an empty or blank page
// has), or empty when it is filled.
QString emptinessOf(const QImage& picture);

struct Shot {
    QString label;
    QString file;
};

// One picture of every shot, scaled to a common height, each labelled under it, in rows.
QImage contactSheet(const QString& title, const QList<Shot>& shots);

} // namespace gallery
