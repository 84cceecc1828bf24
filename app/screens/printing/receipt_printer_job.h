#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTcpSocket>
#include <QTimer>

// Where the receipt printer is: a network printer ("host:port", "[v6 address]:port") or a device file.
struct ReceiptPrinterTarget {
    QString host;
    quint16 port = 0;
    QString deviceFile;

    static ReceiptPrinterTarget parse(const QString& setting);
    bool isNetwork() const { return port != 0; }
};

// Sends one receipt to the printer without blocking the screen, and says how it went. A network printer
// is asked for its paper status before the receipt and again after it: its answer to the second
// question shows that it took in the whole receipt.
class ReceiptPrinterJob : public QObject {
    Q_OBJECT

public:
    enum class Outcome { Printed, Unreachable, OutOfPaper, NotAnswering };
    Q_ENUM(Outcome)

    static constexpr int kConnectMilliseconds = 3000;
    static constexpr int kAnswerMilliseconds = 4000;
    // A printer takes in a receipt only as fast as it prints it, about 50 lines a second; the last
    // answer may wait for that.
    static constexpr int kPrintedBytesPerMillisecond = 2;

    ReceiptPrinterJob(ReceiptPrinterTarget target, QByteArray receipt, QObject* parent = nullptr);

    void start();

signals:
    // Once per job; `detail` says what failed, for the log.
    void finished(ReceiptPrinterJob::Outcome outcome, const QString& detail);

private:
    void finish(Outcome outcome, const QString& detail);
    void onStatus();
    void writeToDevice();

    ReceiptPrinterTarget m_target;
    QByteArray m_receipt;
    QTcpSocket m_socket;
    QTimer m_deadline;
    bool m_receiptSent = false;
    bool m_done = false;
};
