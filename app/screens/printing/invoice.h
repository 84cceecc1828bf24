#pragma once

#include <QByteArray>
#include <QImage>

#include "screens/printing/receipt_content.h"

// The receipt of one order as an A4 PDF document: the header on every page, then the items, the
// totals and the footer in a centred column, flowing over as many pages as they need.
class Invoice {
public:
    static constexpr double kMarginPoints = 56.69;
    static constexpr double kColumnPoints = 300;

    Invoice(ReceiptContent content, QImage logo);

    QByteArray buildPdf() const;

private:
    ReceiptContent m_content;
    QImage m_logo;
};
