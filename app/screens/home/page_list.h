#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <utility>

#include <qcoro/qcorotask.h>

#include "networking/reply_reader.h"

// Reading a list the server gives page by page (by offset): the rule for its last page, the ids seen
// so far, and the pages asked for ahead.
namespace pagelist {

// A page list ends at the page whose offset reached the total, or at an empty page. A total of -1
// would never end it, so then the first page that is not full is the last. (A page that brings only
// records already received also ends it: see SeenIds.)
bool lastPage(std::optional<std::int64_t> total, std::int64_t offset, std::size_t received,
              std::int64_t pageSize);

// Ids received so far in a download: a page that brings none new ends it, whatever total the server
// claims (a server that repeats its pages would otherwise be asked forever).
class SeenIds {
public:
    // True for an id not seen before. Records without an id count as one record, so a page of them
    // repeated is seen as nothing new.
    bool add(const std::optional<std::int64_t>& id);
    void clear() { m_runs.clear(); }

private:
    // Runs of consecutive ids, first id to last: a catalogue's ids mostly follow one another, so a
    // million of them take a few runs instead of a million entries held for the whole download.
    std::map<std::int64_t, std::int64_t> m_runs;
};

// Pages asked for before they were due, in order: a page list keeps the next pages asked for while it
// reads this one, so that neither the connection nor the server waits while the till decodes and
// stores, or while the screen's thread is busy with another list. `Ask` is called with an offset and
// gives the reply to come.
class PagesAhead {
public:
    // With one page ahead each list still waited on every reply in turn: 50 000 products beside
    // 100 000 customers took about 1.4 times as long as a bare client asking for the same pages one by
    // one; with four, about 1.2 times.
    static constexpr std::size_t kPagesAhead = 4;

    explicit PagesAhead(std::int64_t pageSize)
        : m_pageSize(pageSize)
    {
    }

    // The page at `offset`: the first one asked for ahead when it is that page, otherwise asked for now
    // (the pages asked for ahead are then dropped).
    template <class Ask> QCoro::Task<ArrivedReply> pageAt(std::int64_t offset, Ask ask)
    {
        if (!m_ahead.empty() && m_ahead.front().offset == offset) {
            QCoro::Task<ArrivedReply> reply = std::move(m_ahead.front().reply);
            m_ahead.pop_front();
            return reply;
        }
        m_ahead.clear();
        return ask(offset);
    }

    // Asks for the pages after the one at `offset` that are due by the total of an earlier page, up to
    // kPagesAhead of them. The read still decides: a server that changes its total or stops short
    // costs the pages asked for and dropped.
    template <class Ask> void askAhead(std::int64_t offset, const std::optional<std::int64_t>& total, Ask ask)
    {
        std::int64_t last = m_ahead.empty() ? offset : m_ahead.back().offset;
        while (m_ahead.size() < kPagesAhead && nextDueByTotal(total, last)) {
            last += m_pageSize;
            m_ahead.push_back(Ahead{last, ask(last)});
        }
    }

    // The page at `offset`, then asks ahead by `total` (-1 asks none ahead). `ask` must live until
    // the reply is in.
    template <class Ask>
    QCoro::Task<ArrivedReply> read(std::int64_t offset, std::optional<std::int64_t> total, Ask ask)
    {
        QCoro::Task<ArrivedReply> asked = pageAt(offset, ask);
        ArrivedReply arrived = co_await asked;
        askAhead(offset, total, ask);
        co_return std::move(arrived);
    }

private:
    struct Ahead {
        std::int64_t offset = 0;
        QCoro::Task<ArrivedReply> reply;
    };

    // Whether the page after the one at `offset` is due by the total of an earlier page.
    bool nextDueByTotal(const std::optional<std::int64_t>& total, std::int64_t offset) const
    {
        return total != -1 && offset + m_pageSize < total.value_or(0);
    }

    std::int64_t m_pageSize;
    std::deque<Ahead> m_ahead;
};

} // namespace pagelist
