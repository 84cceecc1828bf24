#pragma once

#include <chrono>

#include <qcoro/qcorotask.h>

// Steps started without waiting (later category pages, payment methods, price lists) outlive the
// screen that started them but not the stores they write to. They are counted here, so whoever owns
// those stores lets them end first, instead of leaving them suspended on a reply that never comes.
namespace BackgroundWork {

// Runs `task` to its end without anyone waiting for it; a failure it lets through is logged.
void start(QCoro::Task<void> task);

int running();

// Keeps the event loop turning until every started step has ended or `bound` has passed; true when
// none is left. At the end of the run they are short: every request has its own time bound.
bool settle(std::chrono::milliseconds bound);

} // namespace BackgroundWork
