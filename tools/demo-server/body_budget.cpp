#include "body_budget.h"

#include <algorithm>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace demo {

bool BodyBudget::reserve(qsizetype bytes)
{
    if (bytes > m_cap - m_inFlight)
        return false;
    m_inFlight += bytes;
    m_peak = std::max(m_peak, m_inFlight);
    return true;
}

void BodyBudget::release(qsizetype bytes)
{
    m_inFlight -= bytes;
    m_trimDue = m_trimDue || bytes >= kLargeBody;
#ifdef __GLIBC__
    // The allocator keeps freed large buffers for reuse; without this a burst of uploads stays resident.
    if (m_inFlight == 0 && m_trimDue) {
        m_trimDue = false;
        malloc_trim(0);
    }
#endif
}

} // namespace demo
