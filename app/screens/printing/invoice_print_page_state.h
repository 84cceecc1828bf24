#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <functional>
#include <optional>

#include "screens/printing/invoice.h"
#include "screens/printing/receipt_content.h"

class QPrinter;

// The receipt page of one order: builds the document for the preview, prints it through the system's
// print dialog, saves it as document.pdf in the documents folder, and sends the receipt to the
// ESC/POS receipt printer when the till has one.
class InvoicePrintPageState : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    // The stored order and its customer as JSON text, as the confirmation hands them over.
    Q_PROPERTY(QString order READ order WRITE setOrder NOTIFY changed)
    Q_PROPERTY(QString customer READ customer WRITE setCustomer NOTIFY changed)
    Q_PROPERTY(bool printingInfoKnown READ printingInfoKnown NOTIFY changed)
    Q_PROPERTY(bool canPrint READ canPrint NOTIFY changed)
    // The preview's file, empty until the document is built.
    Q_PROPERTY(QUrl document READ document NOTIFY changed)
    Q_PROPERTY(bool receiptPrinterAvailable READ receiptPrinterAvailable NOTIFY changed)
    Q_PROPERTY(bool receiptPrinterBusy READ receiptPrinterBusy NOTIFY changed)
    // The paper printing uses, a ReceiptPaper: A4 (the document's own), Letter, an 80 or 58 mm roll.
    Q_PROPERTY(int paper READ paper WRITE setPaper NOTIFY changed)
    // Where the receipt was last saved; empty until then.
    Q_PROPERTY(QString savedPath READ savedPath NOTIFY changed)
    // Whether the desktop can show a folder.
    Q_PROPERTY(bool canOpenFolder READ canOpenFolder CONSTANT)

public:
    explicit InvoicePrintPageState(QObject* parent = nullptr);

    QString order() const { return m_orderText; }
    void setOrder(const QString& text);
    QString customer() const { return m_customerText; }
    void setCustomer(const QString& text);

    bool printingInfoKnown() const { return m_printingInfoKnown; }
    bool canPrint() const { return m_canPrint; }
    QUrl document() const { return m_document; }
    bool receiptPrinterAvailable() const { return m_receiptPrinterAvailable; }
    bool receiptPrinterBusy() const { return m_receiptPrinterBusy; }
    int paper() const { return static_cast<int>(m_paper); }
    void setPaper(int paper);
    QString savedPath() const { return m_savedPath; }
    static bool canOpenFolder();

    void classBegin() override {}
    // The page's opening steps, once the order and the customer are set.
    void componentComplete() override;

    Q_INVOKABLE void print();
    Q_INVOKABLE void saveAsFile();
    Q_INVOKABLE void openSavedFolder();
    Q_INVOKABLE void printInvoice();

    // The receipt on `printer`, set to the chosen paper: what printing does once the dialog is
    // confirmed. Empty when printed, otherwise why not.
    QString printTo(QPrinter& printer) const;

    // The document's bytes, empty until built.
    QByteArray documentBytes() const { return m_pdf; }
    // Where saveAsFile writes: "document.pdf" in the data folder's documents folder.
    static QString savedDocumentPath();
    // How a saved document is opened; the system's default application unless a test sets another.
    void setFileOpener(std::function<void(const QUrl&)> opener) { m_openFile = std::move(opener); }
    // How the receipt is printed on the chosen paper; through the system's print dialog unless a
    // test sets another. Empty when printed or cancelled, otherwise why not.
    using Printer = std::function<QString(const Invoice&, ReceiptPaper)>;
    void setPrinter(Printer printer) { m_print = std::move(printer); }

signals:
    void changed();

private:
    void init();
    void checkDeviceInfo();
    static QCoro::Task<> setValues(QPointer<InvoicePrintPageState> self);

    QString m_orderText;
    QString m_customerText;
    Order m_order;
    std::optional<Customer> m_customer;
    bool m_printingInfoKnown = false;
    bool m_canPrint = false;
    bool m_receiptPrinterAvailable = false;
    bool m_receiptPrinterBusy = false;
    std::optional<ReceiptContent> m_content;
    QByteArray m_pdf;
    ReceiptPaper m_paper = ReceiptPaper::A4;
    QString m_savedPath;
    QTemporaryDir m_previewFolder;
    QUrl m_document;
    std::function<void(const QUrl&)> m_openFile;
    Printer m_print;
};
