#include "till_fonts.h"

#include <QFont>
#include <QGuiApplication>

namespace tillfonts {

namespace {

const QStringList kArabic{QStringLiteral("Noto Sans Arabic UI"), QStringLiteral("Noto Naskh Arabic UI"),
                          QStringLiteral("Segoe UI")};
const QStringList kChinese{QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Microsoft YaHei")};

// The Material style asks for Roboto by name; the receipt for the Nimbus Sans it carries.
const QStringList kLatin{QStringLiteral("Roboto"), QStringLiteral("Nimbus Sans")};

} // namespace

QStringList scriptFamilies(const QString& languageCode)
{
    return languageCode == QLatin1String("zh") ? kChinese + kArabic : kArabic + kChinese;
}

QStringList families(const QString& family, const QString& languageCode)
{
    return QStringList{family} + scriptFamilies(languageCode);
}

void use(const QString& languageCode)
{
    for (const QString& family : kLatin) {
        // A font that names one family only (the style's Roboto) still finds the scripts through these.
        QFont::removeSubstitutions(family);
        QFont::insertSubstitutions(family, scriptFamilies(languageCode));
    }
    QFont font = QGuiApplication::font();
    font.setFamilies(families(kLatin.first(), languageCode));
    QGuiApplication::setFont(font);
}

} // namespace tillfonts
