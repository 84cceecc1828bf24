#include "tr.h"

#include "helper/app_localization_delegate.h"

#include <QJSEngine>
#include <QLocale>

Tr::Tr()
    : m_locale(resolveLocale(QLocale::system().name(), declaredLanguages()))
    , m_table(ApplicationLocalizationDelegate::load(m_locale))
{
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
