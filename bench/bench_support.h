/*
 * Turns elapsed times into percentiles, reads memory figures of the process and prints results as
 * aligned lines.
 */
#pragma once

#include <QElapsedTimer>
#include <QFile>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <vector>

// Small measuring tools for the benchmarks: percentiles over samples and the process's memory.
namespace bench {

// Takes a copy, so sorting leaves the caller's samples in order.
inline double percentile(std::vector<double> samples, double fraction)
{
    // Also keeps size() - 1 from wrapping round.
    if (samples.empty())
        return 0;
    std::sort(samples.begin(), samples.end());
    // Rounds to the nearest rank: 15 samples at 0.95 give 13.3 + 0.5, cut to index 13, the second
    // largest.
    const auto at = static_cast<std::size_t>(fraction * static_cast<double>(samples.size() - 1) + 0.5);
    return samples[std::min(at, samples.size() - 1)];
}

inline double msSince(const QElapsedTimer& timer)
{
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// A line of /proc/self/status in MiB ("VmRSS", "VmHWM").
inline double statusMiB(const char* key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    // The colon stops a key from matching a longer name.
    const QByteArray wanted = QByteArray(key) + ':';
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(wanted))
            return line.mid(wanted.size()).trimmed().split(' ').front().toDouble() / 1024.0;
    }
    return 0;
}

inline void report(const char* what, const QString& figure)
{
    std::printf("%-58s %s\n", what, qPrintable(figure));
    // Flushed so that finished lines survive a later abort.
    std::fflush(stdout);
}

} // namespace bench
