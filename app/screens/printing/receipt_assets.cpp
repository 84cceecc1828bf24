#include "screens/printing/receipt_assets.h"

#include <QFontDatabase>

namespace receiptassets {

namespace {

QString family(const char* file, const char* fallback)
{
    const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(file));
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    return families.isEmpty() ? QString::fromLatin1(fallback) : families.first();
}

QFont sized(const QString& family, QFont::Weight weight, double points)
{
    QFont font(family);
    font.setWeight(weight);
    font.setPointSizeF(points);
    return font;
}

} // namespace

QFont regular(double points)
{
    static const QString face = family(":/assets/font/NimbusSans-Regular.otf", "Helvetica");
    return sized(face, QFont::Normal, points);
}

QFont medium(double points)
{
    static const QString face = family(":/assets/font/Roboto-Medium.ttf", "Roboto");
    return sized(face, QFont::Medium, points);
}

QImage logo()
{
    static const QImage image(QStringLiteral(":/assets/images/logo.png"));
    return image;
}

QImage blackAndWhiteLogo()
{
    static const QImage image(QStringLiteral(":/assets/images/black-and-white-logo.png"));
    return image;
}

} // namespace receiptassets
