/*
 * Compares each point reached with one environment value, read once at the first call.
 */
#include "utils/abort_point.h"

#include <QByteArray>

#include <cstdlib>

namespace abortpoint {

void reach(const char* point)
{
    static const QByteArray named = qgetenv("POS_TEST_ABORT_AT");
    if (!named.isEmpty() && named == point)
        std::_Exit(kExitCode);
}

} // namespace abortpoint
