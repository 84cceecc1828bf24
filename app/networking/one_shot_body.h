#pragma once

#include <QByteArray>
#include <QIODevice>

// A request body that can be read only once. The network stack repeats a request whose connection
// closed before the answer by reading its body again; with this body it reports the request as
// failed instead, so an order is never sent twice behind the caller's back.
class OneShotBody : public QIODevice {
public:
    OneShotBody(QByteArray bytes, QObject* parent);

    bool isSequential() const override { return true; }
    bool reset() override { return false; }
    qint64 bytesAvailable() const override;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray m_bytes;
    qint64 m_read = 0;
};
