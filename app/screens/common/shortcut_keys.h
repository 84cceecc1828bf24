#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "screens/common/key_table.h"
#include "screens/common/window_keys.h"

// The keyboard of one screen: watches the keys of `item`'s window while that item is on the current
// page, shown, and under no open dialog, and turns the keys of the key table into signals. A key is
// taken only when the page answers its signal; every other key, a scanner's digits among them, goes on
// as usual. The Enter that ends a scanner's burst is never a command: a scan into the payment's
// amount must not pay.
class QKeyEvent;

class ShortcutKeys : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* item READ item WRITE setItem NOTIFY itemChanged)
    Q_PROPERTY(Screen screen READ screen WRITE setScreen NOTIFY screenChanged)
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)

public:
    enum Screen { Selling, Payment, Customers, Search };
    Q_ENUM(Screen)

    explicit ShortcutKeys(QObject* parent = nullptr);

    QQuickItem* item() const { return m_item; }
    void setItem(QQuickItem* item);
    Screen screen() const { return m_screen; }
    void setScreen(Screen screen);
    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);

    // The help overlay's lines: {keys, text} in the language of the till.
    Q_INVOKABLE QVariantList helpRows() const;
    // A tooltip: the text of a help line and its keys, e.g. "Open payment (F4)".
    Q_INVOKABLE QString tooltip(const QString& textKey) const;
    // A payment method's name and its key, e.g. "Cash (F2)"; the name alone past the keyed methods.
    Q_INVOKABLE QString methodTooltip(const QString& name, int index) const;

signals:
    void itemChanged();
    void screenChanged();
    void enabledChanged();

    void help();
    void search();
    void customer();
    void payment();
    void hold();
    void back();
    void keypadKey(int key);
    void keypadDelete();
    void keypadMode(int mode);
    void method(int index);
    void exactTotal();
    void enter();
    void move(int step);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watch(QQuickWindow* window) { m_keys.watch(window); }
    bool live() const;
    // Emits the command's signal; false when the page does not answer it.
    bool trigger(const keytable::Action& action);
    keytable::Screen tableScreen() const { return static_cast<keytable::Screen>(m_screen); }

    QPointer<QQuickItem> m_item;
    WindowKeys m_keys{this};
    Screen m_screen = Selling;
    bool m_enabled = true;
};
