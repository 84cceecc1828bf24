#pragma once

#include <memory>

#include <qcoro/qcorotask.h>

#include "screens/home/home_download.h"

// The catalogue downloaded page by page into the product table, a failed page asked again after a
// pause that doubles with each failure.
namespace productdownload {

// Pages from the run's current offset until the last one.
QCoro::Task<void> download(std::shared_ptr<HomeDownload> run, HomeDownload::Units units);
// Counts one page and hands it to the store with its group, which tells the grid once written; true
// when the next page is due.
bool handlePage(HomeDownload& run, ProductResponse reply, const HomeDownload::Units& units);

} // namespace productdownload
