/*
 * Holds the translation table of the current language in one process-wide object that C++ and QML
 * share. The first use builds that object from the current settings, so these must be set before
 * it. Changing the language replaces the table and then signals QML to read again.
 */
#include "tr.h"

#include "helper/app_localization_delegate.h"

#include "utils/app_settings.h"

#include <QJSEngine>

Tr::Tr()
    : m_locale(runLanguage(AppSettings::current().language))
    , m_table(ApplicationLocalizationDelegate::load(m_locale))
{
}

bool Tr::rightToLeft() const
{
    return isRightToLeft(m_locale);
}

void Tr::setLanguage(const QString& languageCode)
{
    // The same language neither reloads the file nor emits the signal.
    if (languageCode == m_locale)
        return;
    m_locale = languageCode;
    m_table = ApplicationLocalizationDelegate::load(m_locale);
    emit languageChanged();
}

Tr& Tr::instance()
{
    static Tr* const translations = new Tr;
    return *translations;
}

Tr* Tr::create(QQmlEngine*, QJSEngine*)
{
    Tr* translations = &instance();
    QJSEngine::setObjectOwnership(translations, QJSEngine::CppOwnership);
    return translations;
}

QString Tr::text(const QString& key) const
{
    return m_table ? m_table->translate(key) : QString();
}
