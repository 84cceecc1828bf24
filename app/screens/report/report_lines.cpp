/*
 * Turns the finished session figures into the ordered, translated lines that the screen and both
 * paper forms share. Nothing is added up here: amounts arrive in minor units, become text and then
 * go through the currency placement. Rows with a zero or unknown value are kept, so reports differ
 * in their rows only by the payment methods.
 */
#include "screens/report/report_lines.h"

#include "screens/report/report_money.h"

QString reportTime(const QDateTime& time)
{
    // An interim report has no closing time, so its "closedAt" row shows "-".
    return time.isValid() ? time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QStringLiteral("-");
}

std::vector<ReportLine> reportLines(const SessionReport& report, const MoneyPlacement& money,
                                    const std::function<QString(const QString&)>& translate)
{
    using Kind = ReportLine::Kind;
    const auto tr = [&](const char* key) { return translate(QString::fromLatin1(key)); };
    // With two decimals, 1250 becomes "12.50" before money.place gets it.
    const auto amount = [&](std::int64_t minor) { return money.place(reportmoney::text(minor)); };

    // The order here is the order on screen and paper; a row belongs to the last heading above it.
    std::vector<ReportLine> lines{
        {Kind::Title, tr(report.interim() ? "interimReport" : "endOfDayReport"), {}},
        {Kind::Row, tr("shop"), report.shop},
        {Kind::Row, tr("session"), QString::number(report.session)},
        {Kind::Row, tr("cashiers"), report.cashiers.join(QStringLiteral(", "))},
        {Kind::Row, tr("openedAt"), reportTime(report.openedAt)},
        {Kind::Row, tr("closedAt"), reportTime(report.closedAt)},
        {Kind::Heading, tr("sales"), {}},
        {Kind::Row, tr("ordersCount"), QString::number(report.orders)},
        {Kind::Row, tr("notUploaded"), QString::number(report.notUploaded)},
        {Kind::Row, tr("grossSales"), amount(report.gross)},
        {Kind::Row, tr("discounts"), amount(report.discounts)},
        {Kind::Row, tr("netSales"), amount(report.net)},
        {Kind::Row, tr("taxes"), amount(report.taxes)},
        {Kind::Row, tr("total"), amount(report.total)},
        {Kind::Heading, tr("paymentTotals"), {}},
    };
    // Method names are data, not translation keys, so they go in as they are. A session without
    // payments leaves the heading with no rows.
    for (const MethodTotal& method : report.methods)
        lines.push_back({Kind::Row, method.name, amount(method.amount)});
    lines.insert(lines.end(), {
                                  {Kind::Heading, tr("cashControl"), {}},
                                  {Kind::Row, tr("openingCash"), amount(report.openingCash)},
                                  {Kind::Row, tr("cashPayments"), amount(report.cashPayments)},
                                  {Kind::Row, tr("expectedCash"), amount(report.expectedCash)},
                                  {Kind::Row, tr("counted"), amount(report.counted)},
                                  {Kind::Row, tr("difference"), amount(report.difference)},
                                  {Kind::Heading, tr("notes"), {}},
                                  {Kind::Note, tr("openingNotes"), report.openingNotes},
                                  {Kind::Note, tr("closingNotes"), report.closingNotes},
                              });
    return lines;
}
