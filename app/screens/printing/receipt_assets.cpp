/*
 * Loads the receipt's fonts and logos from the program's resources on first use and keeps them for
 * later calls. Only the font's family name is kept; the size, weight and language fallbacks are
 * applied anew per call.
 */
#include "screens/printing/receipt_assets.h"

#include <QFontDatabase>

#include "customWidgets/till_fonts.h"

namespace receiptassets {

namespace {

// A font that cannot be loaded yields no families, and the fallback name is used. Callers keep the
// result in a static so the file is registered once.
QString family(const char* file, const char* fallback)
{
    const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(file));
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    return families.isEmpty() ? QString::fromLatin1(fallback) : families.first();
}

QFont sized(const QString& family, const QString& language, QFont::Weight weight, double points)
{
    QFont font;
    font.setFamilies(tillfonts::families(family, language));
    font.setWeight(weight);
    font.setPointSizeF(points);
    return font;
}

} // namespace

QFont regular(double points, const QString& language)
{
    static const QString face = family(":/assets/font/NimbusSans-Regular.otf", "Helvetica");
    return sized(face, language, QFont::Normal, points);
}

QFont medium(double points, const QString& language)
{
    static const QString face = family(":/assets/font/Roboto-Medium.ttf", "Roboto");
    return sized(face, language, QFont::Medium, points);
}

// QImage shares its pixels, so returning a copy is cheap.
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
