#include "helper/app_localization_delegate.h"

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
