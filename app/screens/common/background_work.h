#pragma once

#include <chrono>

#include <qcoro/qcorotask.h>

// Steps started without waiting (the catalogue download, later category pages, payment methods, price
// lists) outlive the screen that started them but not the stores they write to. They are counted here,
// so whoever owns those stores lets them end first, instead of leaving them suspended on a reply or a
// pause that never comes.
namespace BackgroundWork {

// Runs `task` to its end without anyone waiting for it; a failure it lets through is logged.
void start(QCoro::Task<void> task);

int running();

// A pause between attempts of a step that retries; it ends at once when the steps are settled.
QCoro::Task<void> pause(std::chrono::milliseconds length);

// True while the steps are being settled: a step that retries stops at its next attempt.
bool windingDown();

// Ends every started step: pauses end at once, retrying steps stop, and the event loop turns until
// each has ended or `bound` has passed; true when none is left. Requests still in flight end by their
// own time bound.
bool settle(std::chrono::milliseconds bound);

} // namespace BackgroundWork
