#include "networking/login_key_source.h"

QCoro::Task<QString> storedLoginKey()
{
    co_return QString();
}
