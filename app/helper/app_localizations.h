#pragma once

#include <QHash>
#include <QObject>
#include <QString>

#include "utils/log.h"

// The translation table of one locale. Screens look their words up by key; a key without a text
// shows as itself, so a gap in a language file is visible instead of blank.
class AppLocalizations : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString locale READ locale CONSTANT)
    Q_PROPERTY(bool loaded READ isLoaded NOTIFY loadedChanged)

public:
    // locale: a language code, optionally with a country ("en", "en_US").
    explicit AppLocalizations(QString locale, QObject* parent = nullptr);

    QString locale() const { return m_locale; }
    QString languageCode() const;
    bool isLoaded() const { return m_loaded; }

    // ":/assets/languages/<code>.json" among the program's resources.
    static QString languageFilePath(const QString& languageCode);

    // Reads the language file of this locale. On failure the table stays as it was and a warning
    // names the file and the reason.
    bool load();
    bool load(const QString& filePath);

    Q_INVOKABLE QString translate(const QString& key) const;

signals:
    void loadedChanged();

private:
    QString m_locale;
    QHash<QString, QString> m_table;
    bool m_loaded = false;
};
