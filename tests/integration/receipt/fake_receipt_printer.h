#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QPointer>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>

// An ESC/POS printer on 127.0.0.1 that records what it receives and answers paper status queries,
// decoding the bytes as a printer would so that picture data is never taken for a command.
class FakeReceiptPrinter : public QObject {
public:
    enum class Behaviour { Ready, OutOfPaper, StopsReadingMidReceipt };

    explicit FakeReceiptPrinter(Behaviour behaviour = Behaviour::Ready)
        : m_behaviour(behaviour)
    {
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            m_socket = m_server.nextPendingConnection();
            // A printer that stops reading takes in no more than a small buffer.
            if (m_behaviour == Behaviour::StopsReadingMidReceipt)
                m_socket->setReadBufferSize(64);
            connect(m_socket, &QTcpSocket::readyRead, this, [this] { take(); });
        });
    }

    QString target() const { return QStringLiteral("127.0.0.1:%1").arg(m_server.serverPort()); }
    const QByteArray& received() const { return m_received; }

    // The received bytes as events: "init", "codepage:16", "align:1", "bold:1", "size:17",
    // "image:152x150", "text:...", "cut", "pulse", "status"; an incomplete command ends the list.
    static QStringList decode(const QByteArray& bytes)
    {
        QStringList events;
        QByteArray text;
        qsizetype i = 0;
        const auto at = [&bytes](qsizetype k) { return k < bytes.size() ? quint8(bytes[k]) : -1; };
        while (i < bytes.size()) {
            const int b = at(i);
            if (b == 0x1B && at(i + 1) == '@') {
                events << "init";
                i += 2;
            } else if (b == 0x1B && at(i + 1) == 't' && at(i + 2) >= 0) {
                events << QStringLiteral("codepage:%1").arg(at(i + 2));
                i += 3;
            } else if (b == 0x1B && at(i + 1) == 'a' && at(i + 2) >= 0) {
                events << QStringLiteral("align:%1").arg(at(i + 2));
                i += 3;
            } else if (b == 0x1B && at(i + 1) == 'E' && at(i + 2) >= 0) {
                events << QStringLiteral("bold:%1").arg(at(i + 2));
                i += 3;
            } else if (b == 0x1B && at(i + 1) == 'p' && at(i + 4) >= 0) {
                events << "pulse";
                i += 5;
            } else if (b == 0x1D && at(i + 1) == '!' && at(i + 2) >= 0) {
                events << QStringLiteral("size:%1").arg(at(i + 2));
                i += 3;
            } else if (b == 0x1D && at(i + 1) == 'v' && at(i + 7) >= 0) {
                const int widthBytes = at(i + 4) + 256 * at(i + 5);
                const int height = at(i + 6) + 256 * at(i + 7);
                if (i + 8 + widthBytes * height > bytes.size())
                    break;
                events << QStringLiteral("image:%1x%2").arg(widthBytes * 8).arg(height);
                i += 8 + widthBytes * height;
            } else if (b == 0x1D && at(i + 1) == 'V' && at(i + 3) >= 0) {
                events << "cut";
                i += 4;
            } else if (b == 0x10 && at(i + 1) == 0x04 && at(i + 2) >= 0) {
                events << "status";
                i += 3;
            } else if (b == 0x1B || b == 0x1D || b == 0x10) {
                break; // the rest of a command has not arrived yet
            } else if (b == '\n') {
                events << QStringLiteral("text:") + QString::fromLatin1(text);
                text.clear();
                ++i;
            } else {
                text.append(char(b));
                ++i;
            }
        }
        return events;
    }

private:
    void take()
    {
        if (m_behaviour == Behaviour::StopsReadingMidReceipt && m_received.size() >= 1000)
            return;
        m_received += m_socket->readAll();
        const qsizetype queries = decode(m_received).count("status");
        for (; m_answered < queries; ++m_answered) {
            // Paper present: fixed bits 1 and 4; paper end adds bits 5 and 6.
            const char reply = m_behaviour == Behaviour::OutOfPaper ? 0x72 : 0x12;
            m_socket->write(&reply, 1);
        }
    }

    Behaviour m_behaviour;
    QTcpServer m_server;
    QPointer<QTcpSocket> m_socket;
    QByteArray m_received;
    qsizetype m_answered = 0;
};
