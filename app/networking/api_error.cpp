/*
 * Builds the exception text in the base class first, while `operation` and `reason` still hold
 * their text, and only then moves them into members.
 */
#include "networking/api_error.h"

#include <utility>

ApiError::ApiError(Kind kind, QString operation, QString reason, int httpStatus, std::string record,
                   std::string key)
    : std::runtime_error(QStringLiteral("%1 failed: %2").arg(operation, reason).toStdString())
    , m_kind(kind)
    , m_operation(std::move(operation))
    , m_reason(std::move(reason))
    , m_httpStatus(httpStatus)
    , m_record(std::move(record))
    , m_key(std::move(key))
{
}
