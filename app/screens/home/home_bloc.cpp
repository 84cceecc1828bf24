/*
 * Fronts the catalogue and customer downloads, whose coroutines share one HomeDownload with the
 * bloc. Construction starts two tasks side by side. One fetches the units, counts the stored
 * products and either publishes them and catches up the search index, or starts the product
 * download; the other reads the customers. Values come back through HomeDownload, which emits
 * changed() on the bloc.
 */
#include "screens/home/home_bloc.h"

#include <qcoro/qcorofuture.h>

#include <utility>

#include "networking/custom_dio.h"
#include "screens/common/background_work.h"
#include "screens/home/customer_download.h"
#include "screens/home/home_download.h"
#include "screens/home/product_download.h"
#include "screens/home/product_preparation.h"
#include "screens/home/search_index_catch_up.h"
#include "storage/database/my_database.h"
#include "utils/log.h"

using Products = HomeBloc::Products;
using Shown = HomeBloc::Shown;
using Units = HomeBloc::Units;

namespace {

// The stored catalogue when there is one (its search index caught up), otherwise the download.
QCoro::Task<void> loadProducts(std::shared_ptr<HomeDownload> run, Units units, bool refresh)
{
    if (units)
        run->units = units;
    if (refresh) {
        run->restart();
        run->replacing = true;
        // Raised before the new download starts: a load still waiting on its count with generation
        // 0 then finds 1, fails current(0) and leaves, instead of starting a second download or
        // publishing the old count.
        ++run->generation;
        run->publish(Response<Shown>::loading());
        BackgroundWork::start(productdownload::download(run, std::move(units)));
        co_return;
    }
    const int generation = run->generation;
    // Stays 0 when the count fails, which takes the same path as an empty table: the download.
    std::int64_t stored = 0;
    try {
        QFuture<std::int64_t> counted = run->database->countCatalogue({});
        stored = co_await counted;
    } catch (const std::exception& error) {
        qCWarning(lcCatalogue).noquote() << "Stored products not counted, downloading them:" << error.what();
    }
    if (!run->current(generation))
        co_return;
    if (stored == 0) {
        BackgroundWork::start(productdownload::download(run, std::move(units)));
        co_return;
    }
    run->received = stored;
    // Published ahead of the index catch-up, so the grid need not wait for it.
    run->publishStored(std::nullopt, true);
    co_await catchUpSearchIndex(run);
}

QCoro::Task<void> loadUnits(std::shared_ptr<HomeDownload> run, bool refresh)
{
    Units units;
    try {
        const APIClient client = co_await CustomDio::getClient();
        units = co_await client.getUOM(run->prefs.getShopId());
    } catch (const std::exception& error) {
        qCWarning(lcCatalogue).noquote()
            << "Units not loaded, the catalogue stays as stored:" << error.what();
    }
    if (run->ended())
        co_return;
    // Without units there is no refresh: a sync while the server is out of reach changes nothing.
    const bool reload = refresh && units.has_value();
    co_await loadProducts(run, std::move(units), reload);
}

} // namespace

HomeBloc::HomeBloc(MySharedPref prefs, MyDatabase& database, std::chrono::milliseconds firstRetryPause,
                   QObject* parent)
    : QObject(parent)
    , m_run(std::make_shared<HomeDownload>(std::move(prefs), database, firstRetryPause))
{
    // Set before the tasks start: a QCoro task runs at once up to its first suspension, so a value
    // may be published inside this constructor. The QPointer turns null when the bloc is
    // destroyed.
    m_run->bloc = this;
    BackgroundWork::start(getUOMList(false));
    BackgroundWork::start(getCustomerFromServer());
}

const Response<Shown>& HomeBloc::latest() const
{
    return m_run->latest;
}

std::int64_t HomeBloc::received() const
{
    return m_run->received;
}

const Units& HomeBloc::units() const
{
    return m_run->units;
}

MyDatabase& HomeBloc::database() const
{
    return *m_run->database;
}

std::chrono::milliseconds HomeBloc::retryPause() const
{
    return m_run->retryPause;
}

std::optional<std::int64_t> HomeBloc::productTotal() const
{
    return m_run->productTotal;
}

std::optional<std::pair<std::int64_t, std::int64_t>> HomeBloc::indexing() const
{
    return m_run->indexing;
}

bool HomeBloc::downloading() const
{
    return m_run->downloading;
}

QCoro::Task<void> HomeBloc::getUOMList(bool refresh)
{
    // Not a coroutine itself: the task holds the shared run and not `this`, so it may outlive the
    // bloc.
    return loadUnits(m_run, refresh);
}

QCoro::Task<void> HomeBloc::getProductsFromDatabase(Units units, bool refresh)
{
    return loadProducts(m_run, std::move(units), refresh);
}

QCoro::Task<void> HomeBloc::callTheAPI(Units units)
{
    return productdownload::download(m_run, std::move(units));
}

bool HomeBloc::handleProductResponse(ProductResponse reply, const Units& units)
{
    return productdownload::handlePage(*m_run, std::move(reply), units);
}

void HomeBloc::addUOMList(const UOMResponse& units, const Products& products)
{
    for (const ProductRef& product : products)
        productprep::nameUnit(units, *product);
}

QCoro::Task<void> HomeBloc::getCustomerFromServer()
{
    return customerdownload::download(m_run);
}

bool HomeBloc::handleCustomerResponse(CustomerResponse reply)
{
    return customerdownload::handlePage(*m_run, std::move(reply));
}

void HomeBloc::stopDownloads()
{
    // Only a flag, read through ended() when a step goes on. restart() does not clear it, so a
    // later sync stops after its units request.
    m_run->stopped = true;
    m_run->downloading = false;
}

bool HomeBloc::lastPage(std::optional<std::int64_t> total, std::int64_t offset, std::size_t received)
{
    // With a total of 45 the full pages at 0 and 20 and the part page at 40 are not last; the one
    // at 60 is. With -1, 20 records go on and 13 end the list. An empty total counts as 0 and ends
    // it at once.
    return pagelist::lastPage(total, offset, received, kPageSize);
}
