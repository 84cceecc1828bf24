#pragma once

#include "helper/app_localizations.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>

class QJSEngine;
class QQmlEngine;

// The translations of the run as QML sees them: Tr.text("key"). The table is the one of the locale the
// till runs in (always English); without a loaded table every text is empty, so a missing language
// file shows blanks instead of keys.
class Tr : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString locale READ locale CONSTANT)
    Q_PROPERTY(bool loaded READ loaded CONSTANT)

public:
    static Tr& instance();
    static Tr* create(QQmlEngine*, QJSEngine*);

    QString locale() const { return m_locale; }
    bool loaded() const { return m_table != nullptr; }
    Q_INVOKABLE QString text(const QString& key) const;

private:
    Tr();

    QString m_locale;
    std::unique_ptr<AppLocalizations> m_table;
};
