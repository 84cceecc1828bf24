/*
 * Turns key presses of a window into signals for the page that holds `item`. setItem follows the
 * item's window through WindowKeys, which installs the event filter there; eventFilter then checks
 * live(), shows the key to the scan detector, asks the key table for an action and calls trigger,
 * which emits the matching signal if something is connected to it. Returning true swallows the
 * key, false lets it travel on. The help and tooltip functions read the same table, so they name
 * the keys of the current screen.
 */
#include "screens/common/shortcut_keys.h"

#include <QKeyEvent>
#include <QMetaMethod>

#include "customWidgets/navigator.h"
#include "screens/common/translate.h"

// tableScreen() casts one enum to the other by number, so the build has to stop when these four
// values drift apart.
static_assert(int(ShortcutKeys::Selling) == int(keytable::Screen::Selling));
static_assert(int(ShortcutKeys::Payment) == int(keytable::Screen::Payment));
static_assert(int(ShortcutKeys::Customers) == int(keytable::Screen::Customers));
static_assert(int(ShortcutKeys::Search) == int(keytable::Screen::Search));

namespace {

// Open popups (dialogs, the drawer, the help itself) are items of the window's overlay. A tooltip
// of the hovered button is one too, but holds back no key.
bool popupHoldsKeys(const QQuickWindow& window)
{
    for (QQuickItem* child : window.contentItem()->childItems()) {
        // The overlay's class is private to Qt, hence the test by class name instead of a cast.
        if (!child->inherits("QQuickOverlay"))
            continue;
        for (const QQuickItem* popup : child->childItems()) {
            // The tooltip test looks at the item's QObject parent, not at the item itself; a
            // visible item without a parent counts as a popup and holds the keys.
            const QObject* owner = popup->parent();
            if (popup->isVisible() && !(owner && owner->inherits("QQuickToolTip")))
                return true;
        }
    }
    return false;
}

// Keys held down repeat; only moving and deleting are meant to.
bool repeatsWhenHeld(keytable::Command command)
{
    return command == keytable::Command::Move || command == keytable::Command::KeypadDelete;
}

} // namespace

ShortcutKeys::ShortcutKeys(QObject* parent)
    : QObject(parent)
{
}

void ShortcutKeys::setItem(QQuickItem* item)
{
    if (item == m_item)
        return;
    // Drops the windowChanged link to the old item; otherwise a later move of that item to another
    // window would pull the watch away from the new one.
    if (m_item)
        m_item->disconnect(this);
    m_item = item;
    // An item that is not in a window yet gives null here; the connection below starts the watch
    // once it gets one.
    watch(item ? item->window() : nullptr);
    if (item)
        connect(item, &QQuickItem::windowChanged, this, &ShortcutKeys::watch);
    emit itemChanged();
}

void ShortcutKeys::setScreen(Screen screen)
{
    if (screen == m_screen)
        return;
    m_screen = screen;
    emit screenChanged();
}

void ShortcutKeys::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    emit enabledChanged();
}

bool ShortcutKeys::live() const
{
    if (!m_enabled || !m_item || !m_keys.window() || !m_item->isVisible())
        return false;
    const QQuickItem* page = Navigator::instance().currentItem();
    // The item may be the current page itself or lie anywhere inside it. An item on a page that is
    // not current stays silent, even though its filter still sees the window's keys.
    if (!page || (page != m_item && !page->isAncestorOf(m_item)))
        return false;
    return !popupHoldsKeys(*m_keys.window());
}

bool ShortcutKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (!m_keys.isKeyPress(watched, event) || !live())
        return QObject::eventFilter(watched, event);
    // Every key that gets this far goes through scanEndedBy, not just Enter, because the detector
    // judges an Enter by the keys that came before it.
    const auto* key = static_cast<const QKeyEvent*>(event);
    // The Enter that ends a scanner's burst is never a command.
    if (!m_keys.scanEndedBy(*key).isEmpty())
        return false;
    const keytable::Action action =
        keytable::actionFor(tableScreen(), key->key(), key->modifiers(), m_keys.typing());
    if (action.command == keytable::Command::None)
        return false;
    // Swallowed rather than passed on: holding F4 asks for payment once, and the repeats do not
    // reach the focused item.
    if (key->isAutoRepeat() && !repeatsWhenHeld(action.command))
        return true;
    return trigger(action);
}

bool ShortcutKeys::trigger(const keytable::Action& action)
{
    using keytable::Command;
    // A signal counts as answered when anything is connected to it, and a QML handler such as
    // onHold makes such a connection. Without one the case yields false and the key goes on to the
    // focused item; with one the comma expression emits the signal and yields true.
    const auto answered = [this](auto signal) { return isSignalConnected(QMetaMethod::fromSignal(signal)); };
    switch (action.command) {
    case Command::Help:
        return answered(&ShortcutKeys::help) && (emit help(), true);
    case Command::Search:
        return answered(&ShortcutKeys::search) && (emit search(), true);
    case Command::Customer:
        return answered(&ShortcutKeys::customer) && (emit customer(), true);
    case Command::Payment:
        return answered(&ShortcutKeys::payment) && (emit payment(), true);
    case Command::Hold:
        return answered(&ShortcutKeys::hold) && (emit hold(), true);
    case Command::Back:
        return answered(&ShortcutKeys::back) && (emit back(), true);
    case Command::KeypadKey:
        return answered(&ShortcutKeys::keypadKey) && (emit keypadKey(action.value), true);
    case Command::KeypadDelete:
        return answered(&ShortcutKeys::keypadDelete) && (emit keypadDelete(), true);
    case Command::KeypadMode:
        return answered(&ShortcutKeys::keypadMode) && (emit keypadMode(action.value), true);
    case Command::Method:
        return answered(&ShortcutKeys::method) && (emit method(action.value), true);
    case Command::ExactTotal:
        return answered(&ShortcutKeys::exactTotal) && (emit exactTotal(), true);
    case Command::Enter:
        return answered(&ShortcutKeys::enter) && (emit enter(), true);
    case Command::Move:
        return answered(&ShortcutKeys::move) && (emit move(action.value), true);
    case Command::None:
        break;
    }
    return false;
}

QVariantList ShortcutKeys::helpRows() const
{
    QVariantList rows;
    for (const keytable::HelpRow& row : keytable::helpRows(tableScreen()))
        rows.append(QVariantMap{{QStringLiteral("keys"), row.keys}, {QStringLiteral("text"), translate(row.textKey)}});
    return rows;
}

QString ShortcutKeys::tooltip(const QString& textKey) const
{
    // Searches only the rows of the current screen; a text key that is not among them gives the
    // plain text without any key.
    for (const keytable::HelpRow& row : keytable::helpRows(tableScreen()))
        if (row.textKey == textKey)
            return translate(QStringLiteral("keyTooltip")).arg(translate(textKey), row.keys);
    return translate(textKey);
}

QString ShortcutKeys::methodTooltip(const QString& name, int index) const
{
    // Index 0 on the payment screen gives F2; an index of 8 or more, or another screen, gives no
    // keys.
    const QString keys = keytable::keyName(tableScreen(), keytable::Command::Method, index);
    return keys.isEmpty() ? name : translate(QStringLiteral("keyTooltip")).arg(name, keys);
}
