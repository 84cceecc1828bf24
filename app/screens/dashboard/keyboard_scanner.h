#pragma once

#include <QObject>
#include <QQuickWindow>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "screens/common/window_keys.h"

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

    QQuickWindow* window() const { return m_keys.window(); }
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
    WindowKeys m_keys{this};
    bool m_active = false;
};
