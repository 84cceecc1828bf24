#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

// The one message bar of the window: one message at a time at the bottom, each new one replacing the
// current one. Refusals and validation messages show on red, confirmations and server messages on
// black. A bar goes away by itself after a few seconds.
class MessageBar : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool shown READ shown NOTIFY changed)
    Q_PROPERTY(QString text READ text NOTIFY changed)
    Q_PROPERTY(Kind kind READ kind NOTIFY changed)
    Q_PROPERTY(QColor color READ color NOTIFY changed)
    // Grows with every message shown, so a view can restart its entrance for a replacing bar.
    Q_PROPERTY(int serial READ serial NOTIFY changed)

public:
    enum class Kind { Error, Info };
    Q_ENUM(Kind)

    static constexpr int kShowMilliseconds = 4000;
    static constexpr QRgb kErrorColor = 0xFFF44336; // Material red 500
    static constexpr QRgb kInfoColor = 0xFF000000;

    static MessageBar& instance();
    static MessageBar* create(QQmlEngine*, QJSEngine*);

    bool shown() const { return m_shown; }
    QString text() const { return m_text; }
    Kind kind() const { return m_kind; }
    QColor color() const;
    int serial() const { return m_serial; }

    Q_INVOKABLE void showError(const QString& text);
    Q_INVOKABLE void showInfo(const QString& text);
    Q_INVOKABLE void hide();
    // Hides the bar when it still shows `text`: its cause is gone. Another message stays.
    Q_INVOKABLE void withdraw(const QString& text);

signals:
    void changed();

private:
    MessageBar();
    void show(Kind kind, const QString& text);

    bool m_shown = false;
    QString m_text;
    Kind m_kind = Kind::Info;
    int m_serial = 0;
    QTimer m_timer;
};
