#pragma once

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

#include <algorithm>
#include <memory>

// A loopback peer that answers every request with fixed bytes, or drops it, or never answers, or
// streams a body of any size behind fixed head bytes, so the client's handling of each kind of bad
// reply can be shown byte for byte.
class CannedHttpServer : public QObject {
public:
    enum class Mode { Answer, Drop, Silent, Stream };

    CannedHttpServer()
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                ++connections;
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { serve(socket); });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }

    QString url() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()); }

    static QByteArray reply(int status, const QByteArray& contentType, const QByteArray& body)
    {
        return "HTTP/1.1 " + QByteArray::number(status) + " X\r\nContent-Type: " + contentType +
               "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
    }

    Mode mode = Mode::Answer;
    QByteArray answer;
    qint64 streamBytes = 0; // Stream: filler bytes sent after `answer`, a piece at a time
    int connections = 0;

private:
    void serve(QTcpSocket* socket)
    {
        QByteArray& buffer = m_buffers[socket];
        buffer += socket->readAll();
        if (!buffer.contains("\r\n\r\n"))
            return;
        buffer.clear();
        if (mode == Mode::Silent)
            return;
        if (mode == Mode::Stream) {
            socket->write(answer);
            stream(socket, streamBytes);
            return;
        }
        if (mode == Mode::Answer)
            socket->write(answer);
        socket->disconnectFromHost();
    }

    // Keeps at most one piece queued, so a huge body never sits in memory.
    void stream(QTcpSocket* socket, qint64 left)
    {
        static const QByteArray piece(1024 * 1024, ' ');
        auto remaining = std::make_shared<qint64>(left);
        const auto next = [socket, remaining] {
            if (socket->bytesToWrite() > 0 || socket->state() != QAbstractSocket::ConnectedState)
                return;
            if (*remaining <= 0) {
                socket->disconnectFromHost();
                return;
            }
            const qint64 size = std::min<qint64>(*remaining, piece.size());
            *remaining -= size;
            socket->write(piece.constData(), size);
        };
        connect(socket, &QTcpSocket::bytesWritten, socket, next);
        next();
    }

    QTcpServer m_server;
    QHash<QTcpSocket*, QByteArray> m_buffers;
};
