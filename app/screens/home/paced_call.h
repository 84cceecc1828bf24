#pragma once

#include <QTimer>

#include <chrono>
#include <functional>

// Runs a call at most once per pause: at once when the last run is a pause ago or more, otherwise once
// at the end of the pause, however often it was asked for meanwhile. A download's pages arrive many
// times a second; each change they make to the screen costs a whole frame.
class PacedCall {
public:
    static constexpr std::chrono::milliseconds kPause{250};

    explicit PacedCall(std::function<void()> call, std::chrono::milliseconds pause = kPause);
    PacedCall(const PacedCall&) = delete;
    PacedCall& operator=(const PacedCall&) = delete;

    // At once, or at the end of the pause.
    void ask();
    // At once, also in a pause (the last page); a call still due is then done with.
    void now();
    // A call still due is not made (what it would show is gone).
    void drop() { m_due = false; }
    bool due() const { return m_due; }

private:
    void run();

    std::function<void()> m_call;
    QTimer m_pause;
    bool m_due = false;
};
