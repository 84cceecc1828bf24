#pragma once

#include <memory>

#include <qcoro/qcorotask.h>

struct HomeDownload;

// A store kept from before the search indexes, or with an index of an earlier version (unfolded text),
// takes its catalogue into the indexes once, in steps, so that how far it is can be shown
// (HomeDownload::indexing) when it takes more than a second.
QCoro::Task<void> catchUpSearchIndex(std::shared_ptr<HomeDownload> run);
