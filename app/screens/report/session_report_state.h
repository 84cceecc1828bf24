#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <optional>
#include <vector>

#include "screens/report/report_lines.h"

// The report page of a cash session: reads the session's stored orders, makes the figures with the
// closing figures it is given, and shows, saves and prints them. It writes nothing to the database,
// the preferences or the server; the final report (with a closing time) is saved as a PDF beside the
// receipts as soon as it is made.
class SessionReportState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QVariant cashClose MEMBER m_cashClose)
    Q_PROPERTY(double counted MEMBER m_counted)
    Q_PROPERTY(QString closingNotes MEMBER m_closingNotes)
    // ISO text; empty for an interim report.
    Q_PROPERTY(QString closedAt MEMBER m_closedAt NOTIFY changed)
    Q_PROPERTY(bool interim READ interim NOTIFY changed)
    Q_PROPERTY(bool ready READ ready NOTIFY changed)
    // One {"kind": "title"|"heading"|"row"|"note", "label", "value"} per line.
    Q_PROPERTY(QVariantList lines READ lines NOTIFY changed)
    Q_PROPERTY(bool canPrint READ canPrint CONSTANT)
    Q_PROPERTY(bool receiptPrinterAvailable READ receiptPrinterAvailable CONSTANT)
    Q_PROPERTY(bool receiptPrinterBusy READ receiptPrinterBusy NOTIFY changed)

public:
    explicit SessionReportState(QObject* parent = nullptr);

    bool interim() const { return m_closedAt.isEmpty(); }
    bool ready() const { return !m_pdf.isEmpty(); }
    QVariantList lines() const;
    bool canPrint() const;
    bool receiptPrinterAvailable() const;
    bool receiptPrinterBusy() const { return m_printerBusy; }

    void classBegin() override {}
    void componentComplete() override;

    // The system's print dialog.
    Q_INVOKABLE void print();
    Q_INVOKABLE void printOnReceiptPrinter();
    // Saves the PDF beside the receipts and says where.
    Q_INVOKABLE void save();

    QByteArray pdfBytes() const { return m_pdf; }
    QByteArray escPosBytes() const;
    // Where save() writes: the receipts' documents folder, one file per session (and one for the
    // latest interim report).
    QString savedPath() const;

signals:
    void changed();

private:
    static QCoro::Task<> load(QPointer<SessionReportState> self);
    bool writeFile();

    QVariant m_cashClose;
    double m_counted = 0.0;
    QString m_closingNotes;
    QString m_closedAt;
    std::int64_t m_session = 0;
    std::vector<ReportLine> m_lines;
    QByteArray m_pdf;
    bool m_printerBusy = false;
};
