#pragma once

#include <QString>

#include <functional>
#include <vector>

#include "screens/report/session_report.h"
#include "utils/money_placement.h"

// The report as lines of text, composed once and laid out by the screen, the PDF document and the
// receipt printer alike.
struct ReportLine {
    enum class Kind { Title, Heading, Row, Note };
    Kind kind = Kind::Row;
    QString label;
    // A row's figure at the right; a note's text under its label.
    QString value;

    bool operator==(const ReportLine&) const = default;
};

std::vector<ReportLine> reportLines(const SessionReport& report, const MoneyPlacement& money,
                                    const std::function<QString(const QString&)>& translate);

// Times on the report: the 24-hour clock, "-" when unknown.
QString reportTime(const QDateTime& time);
