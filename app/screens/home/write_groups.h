#pragma once

#include <QTimer>

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <utility>

// Hands a download's pages to the store in groups: a page waits until the group holds `mostRecords`
// records, until `longestWait` has passed since the group's first page, or until a page that is to be
// shown at once (the last one, say). Each transaction costs the store far more than the twenty rows
// of a page, while the grid still grows several times a second. Groups are written in the order of
// their pages. `Group` gathers with `void append(Group&& later)` and tells its size with
// `std::size_t size() const`.
template <class Group> class WriteGroups {
public:
    static constexpr std::size_t kMostRecords = 1000;
    static constexpr std::chrono::milliseconds kLongestWait{100};

    // Writes a group (and does whatever goes with it).
    using Write = std::function<void(Group&&)>;

    explicit WriteGroups(Write write, std::size_t mostRecords = kMostRecords,
                         std::chrono::milliseconds longestWait = kLongestWait)
        : m_write(std::move(write))
        , m_mostRecords(mostRecords)
    {
        m_timer.setSingleShot(true);
        m_timer.setInterval(longestWait);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { writeGathered(); });
    }
    WriteGroups(const WriteGroups&) = delete;
    WriteGroups& operator=(const WriteGroups&) = delete;

    // With `now` (the page ends the download, say) the group is written at once. True when the group
    // was written.
    bool add(Group page, bool now)
    {
        if (m_gathered)
            m_gathered->append(std::move(page));
        else
            m_gathered = std::move(page);
        if (now || m_gathered->size() >= m_mostRecords) {
            writeGathered();
            return true;
        }
        if (!m_timer.isActive())
            m_timer.start();
        return false;
    }

    // Writes the pages gathered so far (a download that stops short).
    void flush() { writeGathered(); }

    // Drops the pages gathered and not written yet (a download that starts again).
    void clear()
    {
        m_timer.stop();
        m_gathered.reset();
    }

private:
    void writeGathered()
    {
        m_timer.stop();
        if (!m_gathered)
            return;
        Group group = std::move(*m_gathered);
        m_gathered.reset();
        m_write(std::move(group));
    }

    Write m_write;
    std::size_t m_mostRecords;
    std::optional<Group> m_gathered;
    QTimer m_timer;
};
