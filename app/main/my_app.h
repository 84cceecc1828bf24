#pragma once

#include <QString>

#include <optional>

class QQmlEngine;
class QQuickWindow;

// The root of the till's interface: style and theme, title, locale and translations, picture cache,
// the navigation stack with the message bar, and the first screen.
class MyApp {
public:
    static constexpr const char* kTitle = "Velt POS";
    static constexpr const char* kRootQml = "qrc:/VeltPos/Main/AppRoot.qml";

    // Builds the root inside `window`. `dataDir` holds the picture cache. Result: why it could not be
    // built, or nothing.
    static std::optional<QString> start(QQmlEngine& engine, QQuickWindow& window, const QString& dataDir);

    // Makes the application's QML modules known to every engine; start() does it too.
    static void registerQmlModules();

    // The language the till runs in, whatever the device's: English unless the settings force another.
    // Also made Qt's default locale, layout direction, translations and font fallbacks.
    static QString applyLocale();
};
