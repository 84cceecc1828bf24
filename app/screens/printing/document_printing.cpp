#include "screens/printing/document_printing.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QSaveFile>

namespace documentprinting {

QString printReceipt(QPrinter& printer, const Invoice& invoice)
{
    if (!invoice.paint(printer))
        return QStringLiteral("the printer \"%1\" did not accept the job").arg(printer.printerName());
    return {};
}

QString printWithDialog(const Invoice& invoice, ReceiptPaper paper)
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return QStringLiteral("the print dialog needs a widget application");
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QString::fromLatin1(kJobName));
    printer.setPageLayout(receiptPageLayout(paper));
    QPrintDialog dialog(&printer);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return printReceipt(printer, invoice);
}

QString saveFile(const QString& path, const QByteArray& pdf)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return QStringLiteral("the folder of %1 cannot be made").arg(path);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size() || !file.commit())
        return file.errorString();
    return {};
}

} // namespace documentprinting
