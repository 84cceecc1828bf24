#pragma once

#include <memory>

#include <qcoro/qcorotask.h>

struct HomeDownload;

// A store kept from before the search index takes its catalogue into the index once, in steps, so
// that how far it is can be shown (HomeDownload::indexing) when it takes more than a second.
QCoro::Task<void> catchUpSearchIndex(std::shared_ptr<HomeDownload> run);
