#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QQuickWindow>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "screens/dashboard/scan_burst.h"

// Watches the keys of a window for a keyboard scanner while no text field has the focus: a burst of
// keys ending in Enter becomes `scanned`, and that Enter goes no further. Every other key reaches the
// screen as usual.
class KeyboardScanner : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickWindow* window READ window WRITE setWindow NOTIFY windowChanged)
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)

public:
    explicit KeyboardScanner(QObject* parent = nullptr);
    ~KeyboardScanner() override;

    QQuickWindow* window() const { return m_window; }
    void setWindow(QQuickWindow* window);
    bool active() const { return m_active; }
    void setActive(bool active);

signals:
    void windowChanged();
    void activeChanged();
    void scanned(const QString& code);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool textFieldHasFocus() const;

    QPointer<QQuickWindow> m_window;
    bool m_active = false;
    ScanBurst m_burst;
    QElapsedTimer m_clock;
};
