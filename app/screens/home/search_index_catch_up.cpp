/*
 * Indexes the stored products for the search in awaited steps until none wait, the run ends or a
 * step fails. Progress is published through the run only once the work has lasted over a second,
 * and is withdrawn at the end.
 */
#include "screens/home/search_index_catch_up.h"

#include <QElapsedTimer>

#include <qcoro/qcorofuture.h>

#include "screens/home/home_download.h"
#include "storage/database/my_database.h"
#include "utils/log.h"

QCoro::Task<void> catchUpSearchIndex(std::shared_ptr<HomeDownload> run)
{
    QElapsedTimer clock;
    clock.start();
    std::int64_t indexed = 0;
    try {
        for (;;) {
            const productSearch::IndexStep step = co_await run->database->indexProducts(HomeBloc::kIndexStep);
            if (run->ended() || step.waiting == 0)
                break;
            indexed += step.indexed;
            if (clock.elapsed() > 1000) {
                // Done and total: 3000 indexed with 5000 waiting gives 3000 of 8000.
                run->indexing = std::pair(indexed, indexed + step.waiting);
                run->notify();
            }
        }
    } catch (const std::exception& error) {
        qCWarning(lcCatalogue).noquote()
            << "The stored products were not all indexed for the search:" << error.what();
    }
    // Reached after a failure or an ended run too, so no progress stays behind on the run.
    if (run->indexing) {
        run->indexing.reset();
        run->notify();
    }
}
