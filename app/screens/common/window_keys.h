#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QQuickWindow>
#include <QString>

#include "screens/dashboard/scan_burst.h"

class QKeyEvent;

// The keys of the window a screen's element is in: an event filter on that window, moved when the
// element changes window and removed with it, and the scanner bursts among those keys, so that the
// Enter ending a scan is known for what it is.
class WindowKeys {
public:
    explicit WindowKeys(QObject* filter);
    ~WindowKeys();
    WindowKeys(const WindowKeys&) = delete;
    WindowKeys& operator=(const WindowKeys&) = delete;

    // False when this window was watched already.
    bool watch(QQuickWindow* window);
    QQuickWindow* window() const { return m_window; }
    // A key press sent to the watched window.
    bool isKeyPress(const QObject* watched, const QEvent* event) const;
    // A text field has the focus: the keys are someone typing into it.
    bool typing() const;

    // Takes a key into the scanner burst: the scanned code when the key is the Enter that ends one,
    // otherwise empty.
    QString scanEndedBy(const QKeyEvent& key);
    void resetBurst() { m_burst.reset(); }

private:
    QObject* m_filter;
    QPointer<QQuickWindow> m_window;
    ScanBurst m_burst;
    QElapsedTimer m_clock;
};
