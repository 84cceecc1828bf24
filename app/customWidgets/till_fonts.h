#pragma once

#include <QString>
#include <QStringList>

// The font families the till draws with. Roboto on the screens and Nimbus Sans on the receipt carry
// Latin text; the scripts they lack come from the families named here, in the order the language
// prefers, so what a cashier reads never depends on the fallback a platform happens to pick.
namespace tillfonts {

// Arabic from Noto Sans Arabic UI (fonts-noto-ui-core), simplified Chinese from WenQuanYi Micro Hei
// (fonts-wqy-microhei), then the faces Windows has for the same scripts; the language's own script
// comes first.
QStringList scriptFamilies(const QString& languageCode);

// `family`, then the script families of the language.
QStringList families(const QString& family, const QString& languageCode);

// Every font of the screens' and the receipt's families falls back on the language's script families
// from now on, and the application font names them all.
void use(const QString& languageCode);

} // namespace tillfonts
