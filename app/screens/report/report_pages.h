#pragma once

#include <QDateTime>
#include <QVariantMap>

#include "models/balanceModel/cash_close.h"
#include "screens/balanceScreen/cash_close_variant.h"

// Opening the session's report: the closing figures, what was counted, the notes, and when the
// session closed (none for an interim report).
namespace sessionreport {

inline QVariantMap pageProperties(const CashClose& figures, double counted, const QString& notes,
                                  const QDateTime& closedAt)
{
    return {{QStringLiteral("cashClose"), QVariant::fromValue(figures)},
            {QStringLiteral("counted"), counted},
            {QStringLiteral("closingNotes"), notes},
            {QStringLiteral("closedAt"), closedAt.isValid() ? closedAt.toString(Qt::ISODateWithMs) : QString()}};
}

} // namespace sessionreport
