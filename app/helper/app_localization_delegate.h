#pragma once

#include "helper/app_localizations.h"

#include <QString>
#include <QStringList>

#include <memory>

// The languages the program ships a file for: language codes only, no country.
const QStringList& declaredLanguages();

// Tells the UI which languages the program has and loads the table of one when asked.
class ApplicationLocalizationDelegate {
public:
    // True only for a bare language code among declaredLanguages(); "en_US" is not "en".
    static bool isSupported(const QString& locale);

    // The loaded translations of the locale, or null when its file could not be loaded (the
    // warning says why); screens then show empty texts where translations belong.
    static std::unique_ptr<AppLocalizations> load(const QString& locale);

    // Each locale's table is loaded once.
    static bool shouldReload() { return false; }
};

// The locale the till runs in: always English, whatever the device says. The first supported
// locale would stand in only if English were ever dropped from declaredLanguages().
QString resolveLocale(const QString& deviceLocale, const QStringList& supported);

// The language the till runs in: the one the installation forces (a declared language code), or
// resolveLocale's English when nothing is forced.
QString runLanguage(const QString& forced);

// Empty when `code` may be forced; otherwise why not, naming the declared languages.
QString languageProblem(const QString& code);

// Whether the language is written right to left (Arabic among ours).
bool isRightToLeft(const QString& languageCode);
