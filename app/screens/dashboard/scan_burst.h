#pragma once

#include <QString>
#include <QtGlobal>

// Tells a keyboard scanner from a person at the keyboard: a scanner types the whole code and Enter
// with only a few milliseconds between keys, far faster than anyone types.
class ScanBurst {
public:
    // Longest pause between two keys of one scan.
    static constexpr qint64 kLongestGapMs = 50;
    // Shortest code taken as a scan, so that a quick double key and Enter is not one.
    static constexpr int kShortestCode = 4;

    // A printable character typed at `ms` (a monotonic clock). After a longer pause it starts a new
    // burst.
    void key(QChar character, qint64 ms);
    // Enter at `ms`: the code when the keys before it were one burst ending right here, otherwise
    // empty. Starts afresh either way.
    QString enter(qint64 ms);
    // A key that no scanner sends in a code (a cursor key, a text field taking the keys).
    void reset();

private:
    QString m_code;
    qint64 m_last = 0;
};
