/*
 * Builds the what() text as "operation: reason" before operation is moved into m_operation.
 */
#include "storage/database/database_error.h"

DatabaseError::DatabaseError(std::string operation, const std::string& reason, int sqliteCode)
    : std::runtime_error(operation + ": " + reason)
    , m_operation(std::move(operation))
    , m_sqliteCode(sqliteCode)
{
}
