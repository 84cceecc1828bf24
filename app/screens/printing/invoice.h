#pragma once

#include <QByteArray>
#include <QImage>
#include <QPageLayout>

#include "screens/printing/receipt_content.h"

class QPagedPaintDevice;

// The pages the receipt prints on: the document's A4, Letter, and the 80 mm and 58 mm rolls of
// receipt printers driven through the system's printing.
enum class ReceiptPaper { A4, Letter, Roll80, Roll58 };
QPageLayout receiptPageLayout(ReceiptPaper paper);

// The receipt of one order as an A4 PDF document: the header on every page, then the items, the
// totals and the footer in a centred column, flowing over as many pages as they need. The same
// layout prints as text and vector shapes on any paged device, the column narrowed to a roll.
class Invoice {
public:
    static constexpr double kMarginPoints = 56.69;
    static constexpr double kColumnPoints = 300;

    Invoice(ReceiptContent content, QImage logo);

    QByteArray buildPdf() const;
    // Lays the receipt out on `device` with the device's own page layout; false when the device
    // takes no painting.
    bool paint(QPagedPaintDevice& device) const;

private:
    ReceiptContent m_content;
    QImage m_logo;
};
