/*
 * Runs the report page: it reads the settings and the database, builds the report's lines and PDF
 * once, and then shows, saves and prints from these. The reading is a coroutine that can outlive
 * the page. The PDF of a closed session is written to disk as soon as it is built, that of an
 * interim report only on request. When saving or printing fails, the detail goes to the log and a
 * short translated text to the message bar.
 */
#include "screens/report/session_report_state.h"

#include <QApplication>
#include <QFileInfo>

#include <qcoro/qcorofuture.h>

#include "customWidgets/message_bar.h"
#include "screens/balanceScreen/cash_close_variant.h"
#include "screens/common/translate.h"
#include "screens/printing/document_printing.h"
#include "screens/printing/invoice_print_page_state.h"
#include "screens/printing/receipt_printer_job.h"
#include "screens/report/report_document.h"
#include "screens/report/session_clock.h"
#include "state/run_currency.h"
#include "storage/SharedPref/my_shared_pref.h"
#include "storage/database/my_database.h"
#include "utils/app_settings.h"
#include "utils/log.h"

namespace {

QString kindName(ReportLine::Kind kind)
{
    switch (kind) {
    case ReportLine::Kind::Title:
        return QStringLiteral("title");
    case ReportLine::Kind::Heading:
        return QStringLiteral("heading");
    case ReportLine::Kind::Note:
        return QStringLiteral("note");
    case ReportLine::Kind::Row:
        break;
    }
    return QStringLiteral("row");
}

// Turns a failed read into a log entry and an empty list, so the report still appears, made from
// what could be read.
template <class T>
QCoro::Task<std::vector<T>> readOrEmpty(QFuture<std::vector<T>> future, const char* what)
{
    try {
        co_return co_await future;
    } catch (const std::exception& error) {
        qCWarning(lcReport) << what << "could not be read:" << error.what();
    }
    co_return std::vector<T>();
}

} // namespace

SessionReportState::SessionReportState(QObject* parent)
    : QObject(parent)
{
}

void SessionReportState::componentComplete()
{
    // The task is not awaited: it starts here and goes on from the event loop after this method
    // has returned.
    load(this);
}

QCoro::Task<> SessionReportState::load(QPointer<SessionReportState> self)
{
    MySharedPref prefs;
    ReportInputs inputs;
    inputs.session = prefs.getSessionId();
    inputs.shop = prefs.getShopName();
    inputs.agentId = prefs.getUserId();
    inputs.agentName = prefs.getsAgentName();
    inputs.openedAt = sessionclock::openedAt(inputs.session);
    // The page's own values are copied before the first co_await, while the page surely still
    // exists.
    inputs.cashClose = self->m_cashClose.value<CashClose>();
    inputs.counted = self->m_counted;
    inputs.closingNotes = self->m_closingNotes;
    // pageProperties writes the time in this format; an empty text gives an invalid time, which
    // makes the report an interim one.
    inputs.closedAt = QDateTime::fromString(self->m_closedAt, Qt::ISODateWithMs);

    MyDatabase& db = MyDatabase::db();
    inputs.orders = co_await readOrEmpty(db.getSessionOrders(inputs.session), "The session's orders");
    inputs.methods = co_await readOrEmpty(db.getPaymentMethods(), "The payment methods");
    inputs.users = co_await readOrEmpty(db.getUsers(), "The cashiers");
    // The page may have been closed during the reads. The pointer is then null, and nothing below
    // may run.
    if (!self)
        co_return;
    self->m_session = inputs.session;
    self->m_lines = reportLines(buildSessionReport(inputs), RunCurrency::instance().placement(), translate);
    self->m_pdf = reportdocument::pdf(self->m_lines);
    if (!self->interim())
        self->writeFile();
    // Emitted last, so that QML finds the lines and the PDF in place when it reads again.
    emit self->changed();
}

QVariantList SessionReportState::lines() const
{
    QVariantList lines;
    for (const ReportLine& line : m_lines)
        lines << QVariantMap{{QStringLiteral("kind"), kindName(line.kind)},
                             {QStringLiteral("label"), line.label},
                             {QStringLiteral("value"), line.value}};
    return lines;
}

bool SessionReportState::canPrint() const
{
    // Qt's print dialog is a widget, and widgets need a QApplication; a QGuiApplication is not
    // enough.
    return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

bool SessionReportState::receiptPrinterAvailable() const
{
    return !AppSettings::current().receiptPrinter.trimmed().isEmpty();
}

QByteArray SessionReportState::escPosBytes() const
{
    return reportdocument::escPos(m_lines);
}

QString SessionReportState::savedPath() const
{
    // Reports go to the folder of the saved invoice document. Session 42 gives
    // session-42-report.pdf or session-42-interim.pdf, so the closing report does not replace an
    // interim one.
    const QString folder = QFileInfo(InvoicePrintPageState::savedDocumentPath()).path();
    return QStringLiteral("%1/session-%2-%3.pdf")
        .arg(folder)
        .arg(m_session)
        .arg(interim() ? QStringLiteral("interim") : QStringLiteral("report"));
}

bool SessionReportState::writeFile()
{
    // An empty text from saveFile means success; otherwise it holds the reason.
    const QString failure = documentprinting::saveFile(savedPath(), m_pdf);
    if (failure.isEmpty())
        return true;
    qCWarning(lcReport).noquote() << "The report could not be saved to" << savedPath() + ":" << failure;
    MessageBar::instance().showError(translate(QStringLiteral("reportNotSaved")));
    return false;
}

void SessionReportState::save()
{
    if (ready() && writeFile())
        MessageBar::instance().showInfo(translate(QStringLiteral("reportSaved")).arg(savedPath()));
}

void SessionReportState::print()
{
    if (!ready())
        return;
    const QString failure = documentprinting::printWithDialog(m_pdf);
    if (!failure.isEmpty()) {
        qCWarning(lcReport).noquote() << "The report was not printed:" << failure;
        MessageBar::instance().showError(translate(QStringLiteral("reportNotPrinted")));
    }
}

void SessionReportState::printOnReceiptPrinter()
{
    if (!ready() || !receiptPrinterAvailable() || m_printerBusy)
        return;
    auto* job = new ReceiptPrinterJob(ReceiptPrinterTarget::parse(AppSettings::current().receiptPrinter),
                                      escPosBytes(), this);
    connect(job, &ReceiptPrinterJob::finished, this,
            [this, job](ReceiptPrinterJob::Outcome outcome, const QString& detail) {
                // The job is still emitting this signal, so it is deleted later from the event
                // loop and not here.
                job->deleteLater();
                m_printerBusy = false;
                emit changed();
                if (outcome == ReceiptPrinterJob::Outcome::Printed) {
                    MessageBar::instance().showInfo(translate(QStringLiteral("reportPrinted")));
                    return;
                }
                qCWarning(lcReport).noquote() << "The report was not printed:" << detail;
                MessageBar::instance().showError(translate(QStringLiteral("reportNotPrinted")));
            });
    // Set before the start: if the job finished at once, setting the flag afterwards would leave
    // it on and block later prints.
    m_printerBusy = true;
    emit changed();
    job->start();
}
