// The view's window is the program's main window: once it has closed, the event loop ends with 0, even
// when the application left other windows open.
#pragma once

#include <QObject>

class QWindow;

class MainWindowWatcher : public QObject {
public:
    explicit MainWindowWatcher(QWindow* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWindow* window_;
};
