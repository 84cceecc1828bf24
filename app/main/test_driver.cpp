#include "test_driver.h"

#include "navigator.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLocalSocket>
#include <QMouseEvent>
#include <QQuickItem>
#include <QQuickWindow>

namespace {

QQuickItem* findIn(QQuickItem* root, const QString& name)
{
    if (!root)
        return nullptr;
    if (root->objectName() == name)
        return root;
    for (QQuickItem* child : root->childItems())
        if (QQuickItem* found = findIn(child, name))
            return found;
    return nullptr;
}

// One command a line, one answer a line:
//   page         the object name of the page on top
//   busy         "1" while the pages change, else "0" (a page takes taps once its entrance is over)
//   dialogs      how many popups are shown, closing ones included (they take the taps meant for the page)
//   shown NAME   "1" when an item of that name is visible, else "0"
//   text NAME    the item's text
//   click NAME   a click in the middle of the visible item: "ok", or "missing"
//   type TEXT    the characters as keys to the item with the focus: "ok"
//   enter        the Return key: "ok"
//   close        closes the window, which ends the program: "ok"
class TestDriver : public QObject {
public:
    TestDriver(QQuickWindow& window, const QString& server)
        : QObject(&window)
        , m_window(window)
    {
        m_clock.start();
        connect(&m_socket, &QLocalSocket::readyRead, this, [this] { serve(); });
        m_socket.connectToServer(server);
    }

private:
    void serve()
    {
        while (m_socket.canReadLine()) {
            const QString line = QString::fromUtf8(m_socket.readLine()).chopped(1);
            m_socket.write(answer(line.section(' ', 0, 0), line.section(' ', 1)).toUtf8() + '\n');
        }
        m_socket.flush();
    }

    QString answer(const QString& command, const QString& argument)
    {
        QQuickItem* page = Navigator::instance().currentItem();
        if (command == QLatin1String("page"))
            return page ? page->objectName() : QString();
        if (command == QLatin1String("busy")) {
            const QQuickItem* stack = Navigator::instance().stackView();
            return stack && stack->property("busy").toBool() ? QStringLiteral("1") : QStringLiteral("0");
        }
        if (command == QLatin1String("dialogs"))
            return QString::number(shownPopups());
        // The page on top first: pages below keep items of the same names.
        QQuickItem* item = findIn(page, argument);
        if (!item)
            item = findIn(m_window.contentItem(), argument);
        if (command == QLatin1String("shown"))
            return item && item->isVisible() ? QStringLiteral("1") : QStringLiteral("0");
        if (command == QLatin1String("text"))
            return item ? item->property("text").toString() : QString();
        if (command == QLatin1String("click")) {
            if (!item || !item->isVisible())
                return QStringLiteral("missing");
            click(item->mapToScene(QPointF(item->width() / 2, item->height() / 2)));
            return QStringLiteral("ok");
        }
        if (command == QLatin1String("type")) {
            for (const QChar c : argument)
                key(c.toUpper().unicode(), QString(c));
            return QStringLiteral("ok");
        }
        if (command == QLatin1String("enter")) {
            key(Qt::Key_Return, QStringLiteral("\r"));
            return QStringLiteral("ok");
        }
        if (command == QLatin1String("close")) {
            m_window.close();
            return QStringLiteral("ok");
        }
        return QStringLiteral("unknown command");
    }

    int shownPopups() const
    {
        int shown = 0;
        for (const QQuickItem* layer : m_window.contentItem()->childItems())
            if (layer->inherits("QQuickOverlay"))
                for (const QQuickItem* popup : layer->childItems())
                    shown += popup->isVisible() && popup->inherits("QQuickPopupItem") ? 1 : 0;
        return shown;
    }

    void click(QPointF at)
    {
        const QPointF global = m_window.mapToGlobal(at);
        QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        press.setTimestamp(static_cast<quint64>(m_clock.elapsed()));
        QCoreApplication::sendEvent(&m_window, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        release.setTimestamp(static_cast<quint64>(m_clock.elapsed()) + 1);
        QCoreApplication::sendEvent(&m_window, &release);
    }

    void key(int code, const QString& text)
    {
        QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, text);
        QCoreApplication::sendEvent(&m_window, &press);
        QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier, text);
        QCoreApplication::sendEvent(&m_window, &release);
    }

    QQuickWindow& m_window;
    QLocalSocket m_socket;
    QElapsedTimer m_clock;
};

} // namespace

void startTestDriverIfAsked(QQuickWindow& window)
{
    const QString server = qEnvironmentVariable("POS_TEST_DRIVER");
    if (server.isEmpty())
        return;
    window.requestActivate();
    new TestDriver(window, server);
}
