#pragma once

#include <QObject>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <qcoro/qcorotask.h>

#include "models/customer/customer.h"
#include "models/product/product.h"
#include "models/product/uom.h"
#include "networking/response.h"
#include "storage/SharedPref/my_shared_pref.h"

class MyDatabase;
struct HomeDownload;

// What a completed value of the catalogue tells the grid, which reads the products from the table.
struct CatalogueStored {
    // One per value, so a value is told from a notice that repeats it.
    std::int64_t serial = 0;
    // Products received so far in this download; for a catalogue stored before, how many it holds.
    std::int64_t received = 0;
    // The table grew by pages whose products all come after this id, in id order; none when the
    // table is to be shown from its start.
    std::optional<std::int64_t> grewAfter;
};

// Fills the product table for the grid: the units first, then the stored catalogue or, with an empty
// table, the catalogue page by page; the customers are downloaded page by page alongside. Pages are
// written in groups (see WriteGroups); the records stay in the table: the grid reads the rows it
// shows. A download goes on after the page that made the bloc is gone: its steps hold the run's
// state, never the bloc. The jobs: product_download, customer_download, product_preparation and
// search_index_catch_up, over the run state of home_download.
class HomeBloc : public QObject {
    Q_OBJECT

public:
    using Products = std::vector<ProductRef>;
    using Shown = CatalogueStored;
    using Units = std::optional<UOMResponse>;

    static constexpr std::int64_t kPageSize = 20;
    static constexpr std::chrono::milliseconds kFirstRetryPause{500};
    static constexpr std::int64_t kIndexStep = 20000;
    static constexpr std::chrono::milliseconds kLongestRetryPause{30000};

    // Over the caller's stores, which must outlive the downloads (see stopDownloads); a failed page
    // is asked again after `firstRetryPause`, each further failure doubling the pause.
    HomeBloc(MySharedPref prefs, MyDatabase& database,
             std::chrono::milliseconds firstRetryPause = kFirstRetryPause, QObject* parent = nullptr);

    // Loading at first; completed values tell what was stored and, in isLoading, whether that is all.
    const Response<Shown>& latest() const;
    // Products received in this download so far, or held by the stored catalogue.
    std::int64_t received() const;
    // The units reply of this run, which names the units of the products shown.
    const Units& units() const;
    MyDatabase& database() const;
    // When the latest value is a failed page: the pause before it is asked again.
    std::chrono::milliseconds retryPause() const;
    // The product_count of the last accepted page; -1 before the first one.
    std::optional<std::int64_t> productTotal() const;
    // Stored products taken into the search index and how many in all, while a store kept from
    // before the index takes its catalogue in and that has taken more than a second.
    std::optional<std::pair<std::int64_t, std::int64_t>> indexing() const;
    // A product download runs (pages in flight or being retried).
    bool downloading() const;

    // Units, then the stored catalogue or the download; with `refresh` (the sync button) the table is
    // emptied and the catalogue downloaded again, but only when the units arrived.
    QCoro::Task<void> getUOMList(bool refresh);
    QCoro::Task<void> getProductsFromDatabase(Units units, bool refresh);
    // Pages from the current offset until the last one, retrying a failed page.
    QCoro::Task<void> callTheAPI(Units units);
    // Counts one page and hands it to the store with its group, which tells the grid once written;
    // true when the next page is due.
    bool handleProductResponse(ProductResponse reply, const Units& units);
    // Names the units of `products` from the units reply.
    static void addUOMList(const UOMResponse& units, const Products& products);

    QCoro::Task<void> getCustomerFromServer();
    // Hands one customer page to the store with its group; true when the next page is due.
    bool handleCustomerResponse(CustomerResponse reply);

    // Ends every step still running at its next step. Meant for a run that ends (tests): the bloc is
    // otherwise never stopped.
    void stopDownloads();

    // A page list ends at the page whose offset reached the total, or at an empty page. A total of -1
    // would never end it, so then the first page that is not full is the last. (A page that brings
    // only records already received also ends it.)
    static bool lastPage(std::optional<std::int64_t> total, std::int64_t offset, std::size_t received);

signals:
    void changed();

private:
    std::shared_ptr<HomeDownload> m_run;
};
