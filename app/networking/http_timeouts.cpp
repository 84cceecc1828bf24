/*
 * Keeps one process-wide pair of limits; readers get a copy, so later changes leave theirs alone.
 */
#include "networking/http_timeouts.h"

namespace {

HttpTimeouts& currentTimeouts()
{
    static HttpTimeouts timeouts;
    return timeouts;
}

} // namespace

HttpTimeouts httpTimeouts()
{
    return currentTimeouts();
}

void setHttpTimeouts(HttpTimeouts timeouts)
{
    currentTimeouts() = timeouts;
}
