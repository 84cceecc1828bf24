#pragma once

#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QTest>

// The test's end of the till's driver socket: one command out, one answer back. While it waits, this
// thread's event loop runs, so a back office living in the test keeps answering the till.
class TillDriver {
public:
    explicit TillDriver(const QString& name)
    {
        QLocalServer::removeServer(name);
        m_server.listen(name);
    }

    QString serverName() const { return m_server.fullServerName(); }

    bool connected()
    {
        if (!m_socket && m_server.hasPendingConnections())
            m_socket = m_server.nextPendingConnection();
        return !m_socket.isNull();
    }

    QString ask(const QString& command)
    {
        if (!QTest::qWaitFor([this] { return connected(); }, 60000))
            return QStringLiteral("<no till>");
        m_socket->write(command.toUtf8() + '\n');
        if (!QTest::qWaitFor([this] { return !m_socket || m_socket->canReadLine(); }, 20000) || !m_socket)
            return QStringLiteral("<no answer>");
        return QString::fromUtf8(m_socket->readLine()).chopped(1);
    }

    bool shown(const QString& name) { return ask("shown " + name) == QLatin1String("1"); }
    QString page() { return ask(QStringLiteral("page")); }
    QString text(const QString& name) { return ask("text " + name); }

private:
    QLocalServer m_server;
    QPointer<QLocalSocket> m_socket;
};
