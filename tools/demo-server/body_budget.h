#pragma once

#include <QtGlobal>

namespace demo {

// The memory all request bodies in flight may take together. A connection reserves its body's declared
// length before the body arrives; what does not fit is refused, so many large uploads at once cannot
// exhaust the machine.
class BodyBudget {
public:
    explicit BodyBudget(qsizetype cap)
        : m_cap(cap)
    {
    }

    bool reserve(qsizetype bytes);
    // Once nothing is in flight the freed memory goes back to the system.
    void release(qsizetype bytes);

    qsizetype cap() const { return m_cap; }
    qsizetype inFlight() const { return m_inFlight; }
    // The most ever reserved at once.
    qsizetype peak() const { return m_peak; }

private:
    qsizetype m_cap;
    qsizetype m_inFlight = 0;
    qsizetype m_peak = 0;
    bool m_trimDue = false;
    static constexpr qsizetype kLargeBody = 1024 * 1024;
};

} // namespace demo
