/*
 * Delivers one receipt to a network printer or a device file and reports a single outcome through
 * finished(). On the network, start() connects and asks for the paper status, the first good reply
 * makes onStatus() send the receipt with a second query, and the next good reply means it was
 * printed. A device file is written on a pool thread instead, and there success means only that it
 * took all the bytes. One timer limits each stage, and every ending passes through finish().
 */
#include "screens/printing/receipt_printer_job.h"

#include <QCoreApplication>
#include <QFile>
#include <QThreadPool>

#include "screens/printing/escpos_writer.h"

// "printer:9100" gives host "printer" and port 9100. Text without a port from 1 to 65535, or
// starting with "/", is taken as a device file. Splitting at the last colon keeps the colons of a
// v6 address in the host, whose brackets are then removed.
ReceiptPrinterTarget ReceiptPrinterTarget::parse(const QString& setting)
{
    ReceiptPrinterTarget target;
    const QString text = setting.trimmed();
    const qsizetype colon = text.lastIndexOf(QLatin1Char(':'));
    bool isNumber = false;
    const uint port = colon > 0 ? text.mid(colon + 1).toUInt(&isNumber) : 0;
    if (isNumber && port > 0 && port <= 0xFFFF && !text.startsWith(QLatin1Char('/'))) {
        target.host = text.left(colon);
        if (target.host.startsWith(QLatin1Char('[')) && target.host.endsWith(QLatin1Char(']')))
            target.host = target.host.mid(1, target.host.size() - 2);
        target.port = quint16(port);
    } else {
        target.deviceFile = text;
    }
    return target;
}

ReceiptPrinterJob::ReceiptPrinterJob(ReceiptPrinterTarget target, QByteArray receipt, QObject* parent)
    : QObject(parent)
    , m_target(std::move(target))
    , m_receipt(std::move(receipt))
{
    m_deadline.setSingleShot(true);
}

void ReceiptPrinterJob::start()
{
    if (!m_target.isNetwork()) {
        writeToDevice();
        return;
    }
    // One handler serves all the network stages; the socket's state tells a failed connection from
    // a silent printer.
    connect(&m_deadline, &QTimer::timeout, this, [this] {
        if (m_socket.state() != QAbstractSocket::ConnectedState)
            finish(Outcome::Unreachable,
                   QStringLiteral("no connection within %1 ms").arg(kConnectMilliseconds));
        else
            finish(Outcome::NotAnswering,
                   QStringLiteral("no status reply within %1 ms").arg(m_deadline.interval()));
    });
    connect(&m_socket, &QTcpSocket::connected, this, [this] {
        m_socket.write(EscPosWriter::paperStatusQuery());
        m_deadline.start(kAnswerMilliseconds);
    });
    connect(&m_socket, &QTcpSocket::readyRead, this, &ReceiptPrinterJob::onStatus);
    connect(&m_socket, &QTcpSocket::errorOccurred, this, [this] {
        // The socket may have left the connected state by the time the error arrives; a receipt
        // already sent proves that there was a connection.
        const bool connected = m_socket.state() == QAbstractSocket::ConnectedState || m_receiptSent;
        finish(connected ? Outcome::NotAnswering : Outcome::Unreachable, m_socket.errorString());
    });
    m_deadline.start(kConnectMilliseconds);
    m_socket.connectToHost(m_target.host, m_target.port);
}

void ReceiptPrinterJob::onStatus()
{
    const QByteArray reply = m_socket.readAll();
    if (reply.isEmpty() || m_done)
        return;
    // Checked for both replies, so paper running out during printing is reported as well. Only the
    // newest byte counts when several arrive together.
    if (EscPosWriter::paperOut(reply.back())) {
        finish(Outcome::OutOfPaper, QStringLiteral("the paper roll sensor reports no paper"));
        return;
    }
    if (m_receiptSent) {
        finish(Outcome::Printed, {});
        return;
    }
    m_receiptSent = true;
    m_socket.write(m_receipt + EscPosWriter::paperStatusQuery());
    // A receipt of 6000 bytes adds 3000 ms to the 4000 ms allowed for an answer.
    m_deadline.start(kAnswerMilliseconds + int(m_receipt.size() / kPrintedBytesPerMillisecond));
}

void ReceiptPrinterJob::writeToDevice()
{
    // A device file can block on a printer that has stopped; the write runs off the UI thread and the
    // deadline answers the cashier meanwhile.
    connect(&m_deadline, &QTimer::timeout, this, [this] {
        finish(
            Outcome::NotAnswering,
            QStringLiteral("%1 took no data within %2 ms").arg(m_target.deviceFile).arg(kAnswerMilliseconds));
    });
    m_deadline.start(kAnswerMilliseconds);
    QPointer<ReceiptPrinterJob> self(this);
    // The path and bytes are copied because the job may be gone before the write ends. Unbuffered,
    // so write() itself reports what the device took.
    QThreadPool::globalInstance()->start([self, path = m_target.deviceFile, bytes = m_receipt] {
        QFile device(path);
        QString failure;
        if (!device.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            failure = device.errorString();
        else if (device.write(bytes) != bytes.size())
            failure = device.errorString();
        // Returns to the application's thread, where the guarded pointer can be checked and
        // finish() called. After a timeout the late result is dropped by finish().
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, path, failure] {
                if (self)
                    self->finish(failure.isEmpty() ? Outcome::Printed : Outcome::Unreachable,
                                 failure.isEmpty() ? QString() : path + QStringLiteral(": ") + failure);
            },
            Qt::QueuedConnection);
    });
}

void ReceiptPrinterJob::finish(Outcome outcome, const QString& detail)
{
    // Marked done before the socket is aborted, so signals caused by the abort cannot report a
    // second outcome.
    if (std::exchange(m_done, true))
        return;
    m_deadline.stop();
    m_socket.abort();
    emit finished(outcome, detail);
}
