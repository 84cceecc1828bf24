/*
 * Gathers quickly typed characters into a code and gives it out at Enter.
 */
#include "screens/dashboard/scan_burst.h"

void ScanBurst::key(QChar character, qint64 ms)
{
    // A gap of exactly 50 ms continues the burst; 51 ms starts a new one.
    if (!m_code.isEmpty() && ms - m_last > kLongestGapMs)
        m_code.clear();
    m_code += character;
    m_last = ms;
}

QString ScanBurst::enter(qint64 ms)
{
    QString code;
    if (m_code.size() >= kShortestCode && ms - m_last <= kLongestGapMs)
        code = m_code;
    reset();
    return code;
}

void ScanBurst::reset()
{
    m_code.clear();
    m_last = 0;
}
