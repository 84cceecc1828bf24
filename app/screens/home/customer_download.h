#pragma once

#include <memory>

#include <qcoro/qcorotask.h>

#include "screens/home/home_download.h"

// The customers downloaded page by page into the store alongside the catalogue; a failed page ends
// the customer download.
namespace customerdownload {

QCoro::Task<void> download(std::shared_ptr<HomeDownload> run);
// Hands one customer page to the store with its group; true when the next page is due.
bool handlePage(HomeDownload& run, CustomerResponse reply);

} // namespace customerdownload
