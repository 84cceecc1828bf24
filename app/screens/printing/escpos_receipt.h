#pragma once

#include <QByteArray>
#include <QImage>

#include "screens/printing/receipt_content.h"

// The receipt for an ESC/POS line printer: the logo, the header, one row per item in fixed columns,
// the totals, who served whom, the cut, and the cash drawer's pulse when cash was taken.
QByteArray escPosReceipt(const ReceiptContent& content, const QImage& logo);
