#pragma once

#include "helper/app_localizations.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>

class QJSEngine;
class QQmlEngine;

// The translations of the run as QML sees them: Tr.text("key"). The table is the one of the language the
// till runs in (English unless the settings force another); without a loaded table every text is empty,
// so a missing language file shows blanks instead of keys.
class Tr : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString locale READ locale NOTIFY languageChanged)
    Q_PROPERTY(bool loaded READ loaded NOTIFY languageChanged)
    Q_PROPERTY(bool rightToLeft READ rightToLeft NOTIFY languageChanged)

public:
    static Tr& instance();
    static Tr* create(QQmlEngine*, QJSEngine*);

    QString locale() const { return m_locale; }
    bool loaded() const { return m_table != nullptr; }
    bool rightToLeft() const;
    Q_INVOKABLE QString text(const QString& key) const;

    // Loads the table of another language; meant for the start, before the first screen binds a text.
    void setLanguage(const QString& languageCode);

signals:
    void languageChanged();

private:
    Tr();

    QString m_locale;
    std::unique_ptr<AppLocalizations> m_table;
};
