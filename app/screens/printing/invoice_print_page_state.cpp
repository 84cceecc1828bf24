/*
 * Drives one order's receipt page. The order and customer texts are parsed as they are set, and
 * componentComplete() then starts composing the receipt, which is kept as m_content and as PDF
 * bytes in m_pdf. Printing through the dialog lays m_content out again, saving writes m_pdf, and
 * the receipt printer gets ESC/POS bytes made from m_content. Until the receipt is composed, those
 * three actions return without effect. State changes reach the page through the single signal
 * changed().
 */
#include "screens/printing/invoice_print_page_state.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QStandardPaths>

#include "customWidgets/message_bar.h"
#include "screens/common/translate.h"
#include "screens/printing/document_printing.h"
#include "screens/printing/escpos_receipt.h"
#include "screens/printing/invoice.h"
#include "screens/printing/receipt_assets.h"
#include "screens/printing/receipt_printer_job.h"
#include "screens/printing/receipt_sources.h"
#include "state/customer_text.h"
#include "utils/app_settings.h"
#include "utils/log.h"

namespace {

// Empty text, unreadable JSON and a model without orders all give a default Order, so the caller
// needs no error path; only unreadable text is logged.
Order firstOrder(const QString& text)
{
    if (text.isEmpty())
        return {};
    try {
        const OrderModel model = OrderModel::fromJson(json::parse(text.toStdString()));
        if (model.orders && !model.orders->empty())
            return model.orders->front();
    } catch (const std::exception& error) {
        qCWarning(lcReceipt) << "The order could not be read:" << error.what();
    }
    return {};
}

// NotAnswering leaves the switch and shares the final return. Without a default label the compiler
// can warn when a new outcome has no case.
QString messageKey(ReceiptPrinterJob::Outcome outcome)
{
    switch (outcome) {
    case ReceiptPrinterJob::Outcome::Printed:
        return QStringLiteral("receiptPrinted");
    case ReceiptPrinterJob::Outcome::Unreachable:
        return QStringLiteral("receiptPrinterUnreachable");
    case ReceiptPrinterJob::Outcome::OutOfPaper:
        return QStringLiteral("receiptPrinterOutOfPaper");
    case ReceiptPrinterJob::Outcome::NotAnswering:
        break;
    }
    return QStringLiteral("receiptPrinterNotAnswering");
}

} // namespace

// The cast picks one overload of printWithDialog, which std::function could not choose by itself.
InvoicePrintPageState::InvoicePrintPageState(QObject* parent)
    : QObject(parent)
    , m_openFile([](const QUrl& url) { QDesktopServices::openUrl(url); })
    , m_print(static_cast<QString (*)(const Invoice&, ReceiptPaper)>(documentprinting::printWithDialog))
{
}

// Compares the raw text, so setting the same order again neither parses it nor emits changed().
// setValues() copies the parsed order when it starts, so the order has to be set before
// componentComplete().
void InvoicePrintPageState::setOrder(const QString& text)
{
    if (text == m_orderText)
        return;
    m_orderText = text;
    m_order = firstOrder(text);
    emit changed();
}

void InvoicePrintPageState::setCustomer(const QString& text)
{
    if (text == m_customerText)
        return;
    m_customerText = text;
    m_customer = customertext::read(text);
    emit changed();
}

// The first two steps finish here; setValues() runs on past its first wait, and its result arrives
// later through changed(). Nothing awaits its task.
void InvoicePrintPageState::componentComplete()
{
    init();
    checkDeviceInfo();
    setValues(this);
}

void InvoicePrintPageState::init()
{
    // Printing goes through the system's dialog, which a widget application can show.
    m_canPrint = qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
    // Tells "not checked yet" apart from "cannot print", since m_canPrint is false in both cases.
    m_printingInfoKnown = true;
    emit changed();
}

void InvoicePrintPageState::checkDeviceInfo()
{
    // Desktops report no device information, hence no built-in printer; their receipt printer is the
    // one the settings name.
    for (const char* label :
         {"Device Version: ", "Device Model: ", "Device Brand: ", "Device Name: ", "Device Manufacturer: "})
        qCDebug(lcReceipt).noquote() << QString::fromLatin1(label) + QStringLiteral("null");
    // A setting of white space alone counts as no printer.
    m_receiptPrinterAvailable = !AppSettings::current().receiptPrinter.trimmed().isEmpty();
    emit changed();
}

// Static, with a guarded pointer instead of this, because the page may be closed while the payment
// methods are being read. The pointer must be checked after each wait before a member is touched.
QCoro::Task<> InvoicePrintPageState::setValues(QPointer<InvoicePrintPageState> self)
{
    Order order = self->m_order;
    std::optional<Customer> customer = self->m_customer;
    ReceiptContent content = co_await receiptContentFor(std::move(order), std::move(customer));
    if (!self)
        co_return;
    // Invoice takes its content by value, so the content can still be moved into m_content
    // afterwards. Both members are set before the preview is written: if that fails, printing and
    // saving still work and only the document URL stays unset.
    self->m_pdf = Invoice(content, receiptassets::logo()).buildPdf();
    self->m_content = std::move(content);
    // The temporary folder is deleted along with this object, so the preview URL is good only
    // while the page lives.
    const QString path = self->m_previewFolder.filePath(QStringLiteral("receipt.pdf"));
    QFile preview(path);
    if (preview.open(QIODevice::WriteOnly) && preview.write(self->m_pdf) == self->m_pdf.size()) {
        // Closing flushes the buffered bytes before the URL is published, so a viewer opening it
        // finds the whole file.
        preview.close();
        self->m_document = QUrl::fromLocalFile(path);
    } else {
        qCWarning(lcReceipt) << "The receipt's preview could not be written to" << path;
    }
    emit self->changed();
}

// Accepts 0 (A4) to 3 (Roll58) and ignores other numbers. The check relies on Roll58 being the
// last ReceiptPaper. The preview and m_pdf are not rebuilt; the choice matters only to printing.
void InvoicePrintPageState::setPaper(int paper)
{
    if (paper < 0 || paper > static_cast<int>(ReceiptPaper::Roll58) || paper == this->paper())
        return;
    m_paper = static_cast<ReceiptPaper>(paper);
    emit changed();
}

void InvoicePrintPageState::print()
{
    if (!m_content)
        return;
    // An empty answer also covers a cancelled dialog, so cancelling shows no error.
    const QString failure = m_print(Invoice(*m_content, receiptassets::logo()), m_paper);
    if (!failure.isEmpty()) {
        qCWarning(lcReceipt).noquote() << "The receipt was not printed:" << failure;
        MessageBar::instance().showError(translate(QStringLiteral("documentNotPrinted")));
    }
}

QString InvoicePrintPageState::printTo(QPrinter& printer) const
{
    if (!m_content)
        return QStringLiteral("the receipt is not ready yet");
    // The layout has to be set before painting, because Invoice lays itself out by the device's
    // own page layout.
    printer.setPageLayout(receiptPageLayout(m_paper));
    return documentprinting::printReceipt(printer, Invoice(*m_content, receiptassets::logo()));
}

QString InvoicePrintPageState::savedDocumentPath()
{
    return QDir(AppSettings::current().dataDir).filePath(QStringLiteral("documents")) +
           QStringLiteral("/document.pdf");
}

void InvoicePrintPageState::saveAsFile()
{
    if (m_pdf.isEmpty())
        return;
    const QString path = savedDocumentPath();
    const QString failure = documentprinting::saveFile(path, m_pdf);
    if (!failure.isEmpty()) {
        qCWarning(lcReceipt).noquote() << "The receipt could not be saved to" << path + ":" << failure;
        return;
    }
    qCDebug(lcReceipt).noquote() << "Save as file " + path + " ...";
    // Recorded only after a successful save, so openSavedFolder() never leads to a folder where
    // nothing was written.
    m_savedPath = path;
    emit changed();
    MessageBar::instance().showInfo(
        translate(QStringLiteral("receiptSavedTo")).arg(QDir::toNativeSeparators(path)));
    m_openFile(QUrl::fromLocalFile(path));
}

bool InvoicePrintPageState::canOpenFolder()
{
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
    return true;
#else
    // A desktop without its opener shows no folder.
    return !QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty();
#endif
}

void InvoicePrintPageState::openSavedFolder()
{
    if (!m_savedPath.isEmpty())
        m_openFile(QUrl::fromLocalFile(QFileInfo(m_savedPath).absolutePath()));
}

// Runs one job at a time: m_receiptPrinterBusy turns away a second press until the first job
// reports its outcome.
void InvoicePrintPageState::printInvoice()
{
    if (!m_receiptPrinterAvailable || !m_content || m_receiptPrinterBusy)
        return;
    ReceiptContent content = *m_content;
    // Stamped on a copy, so this receipt carries the time of this print while m_content keeps the
    // time it was composed.
    content.printedAt = receiptTime(QDateTime::currentDateTime());
    auto* job = new ReceiptPrinterJob(ReceiptPrinterTarget::parse(AppSettings::current().receiptPrinter),
                                      escPosReceipt(content, receiptassets::blackAndWhiteLogo()), this);
    connect(job, &ReceiptPrinterJob::finished, this,
            [this, job](ReceiptPrinterJob::Outcome outcome, const QString& detail) {
                // The job is still emitting its signal here, so it is deleted later from the event
                // loop rather than at once.
                job->deleteLater();
                m_receiptPrinterBusy = false;
                emit changed();
                const QString message = translate(messageKey(outcome));
                if (outcome == ReceiptPrinterJob::Outcome::Printed) {
                    MessageBar::instance().showInfo(message);
                    return;
                }
                qCWarning(lcReceipt).noquote() << "Error printing invoice: " + detail;
                MessageBar::instance().showError(message);
            });
    // Set before start(), so an outcome reported from within start() could not leave the flag
    // stuck at true.
    m_receiptPrinterBusy = true;
    emit changed();
    job->start();
}
