#pragma once

#include <QByteArray>
#include <QImage>

#include <vector>

#include "screens/report/report_lines.h"

// The report on paper: an A4 PDF document, and the same lines for an ESC/POS receipt printer.
namespace reportdocument {

QByteArray pdf(const std::vector<ReportLine>& lines);
QByteArray escPos(const std::vector<ReportLine>& lines);

} // namespace reportdocument
