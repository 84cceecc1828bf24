/*
 * Decides which language applies and loads its table. The fixed list of codes is the reference for
 * each check here, and the system's locale is passed along without affecting the choice.
 */
#include "helper/app_localization_delegate.h"

#include <QLocale>

const QStringList& declaredLanguages() {
    static const QStringList languages{QStringLiteral("en"), QStringLiteral("ar"), QStringLiteral("es"),
                                       QStringLiteral("fr"), QStringLiteral("de"), QStringLiteral("it"),
                                       QStringLiteral("zh")};
    return languages;
}

bool ApplicationLocalizationDelegate::isSupported(const QString& locale) {
    return declaredLanguages().contains(locale);
}

std::unique_ptr<AppLocalizations> ApplicationLocalizationDelegate::load(const QString& locale) {
    auto localizations = std::make_unique<AppLocalizations>(locale);
    // A table that failed to load is dropped here, so callers need only test for null.
    if (!localizations->load())
        return nullptr;
    return localizations;
}

QString resolveLocale(const QString& deviceLocale, const QStringList& supported) {
    Q_UNUSED(deviceLocale)
    const QString english = QStringLiteral("en");
    if (declaredLanguages().contains(english) || supported.isEmpty())
        return english;
    return supported.first();
}

QString runLanguage(const QString& forced)
{
    // The match is exact: "ar" is accepted, while "AR" or "ar_EG" falls through to English without
    // a message. languageProblem gives the text for such a code.
    if (!forced.isEmpty() && declaredLanguages().contains(forced))
        return forced;
    return resolveLocale(QLocale::system().name(), declaredLanguages());
}

QString languageProblem(const QString& code)
{
    if (code.isEmpty() || declaredLanguages().contains(code))
        return {};
    return QStringLiteral("The language \"%1\" is not one of the till's languages (%2).")
        .arg(code, declaredLanguages().join(QStringLiteral(", ")));
}

bool isRightToLeft(const QString& languageCode)
{
    // QLocale derives the direction from the language's script, so no separate list needs upkeep
    // here.
    return QLocale(languageCode).textDirection() == Qt::RightToLeft;
}
