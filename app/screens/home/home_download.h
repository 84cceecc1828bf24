#pragma once

#include <QPointer>

#include <chrono>
#include <cstdint>
#include <iterator>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "screens/home/home_bloc.h"
#include "screens/home/page_list.h"
#include "screens/home/write_groups.h"

// Product pages on their way to the store, with what the grid is told once they are written.
struct ProductGroup {
    std::vector<Product> products;
    // The group's products all come after this id, in id order; none when the table is to be shown
    // from its start.
    std::optional<std::int64_t> grewAfter;
    // The group ends the download.
    bool final = false;

    void append(ProductGroup&& later)
    {
        std::move(later.products.begin(), later.products.end(), std::back_inserter(products));
        if (!later.grewAfter)
            grewAfter.reset();
        final = later.final;
    }
    std::size_t size() const { return products.size(); }
};

struct CustomerGroup {
    std::vector<Customer> customers;

    void append(CustomerGroup&& later)
    {
        std::move(later.customers.begin(), later.customers.end(), std::back_inserter(customers));
    }
    std::size_t size() const { return customers.size(); }
};

// What a download works on. The steps share it with the bloc, so it lives as long as a step runs;
// values reach the bloc only while it exists.
struct HomeDownload {
    using Shown = HomeBloc::Shown;
    using Units = HomeBloc::Units;

    HomeDownload(MySharedPref givenPrefs, MyDatabase& store, std::chrono::milliseconds firstPause);

    MySharedPref prefs;
    MyDatabase* database = nullptr;
    std::chrono::milliseconds firstRetryPause{};
    QPointer<HomeBloc> bloc;

    Response<Shown> latest = Response<Shown>::loading();
    std::int64_t serial = 0;
    // Products received in this download, and the greatest id among them.
    std::int64_t received = 0;
    std::int64_t lastId = std::numeric_limits<std::int64_t>::min();
    Units units;
    std::int64_t productOffset = 0;
    std::optional<std::int64_t> productTotal = -1;
    // The pause before the failed page is asked again, while a failure is the latest value.
    std::chrono::milliseconds retryPause{};
    std::int64_t customerOffset = 0;
    std::optional<std::int64_t> customerTotal = -1;
    pagelist::SeenIds productIds;
    pagelist::SeenIds customerIds;
    // Stored products taken into the search index so far, and how many in all, while that is shown.
    std::optional<std::pair<std::int64_t, std::int64_t>> indexing;
    // A sync starts a new product download; the steps of an older one drop what they get.
    int generation = 0;
    bool downloading = false;
    // A refresh replaces the stored catalogue once the first page is accepted, so that a refused
    // or failing download leaves the catalogue as it was.
    bool replacing = false;
    bool stopped = false;
    WriteGroups<ProductGroup> productWrites;
    WriteGroups<CustomerGroup> customerWrites;

    // The application quitting ends every step too.
    bool ended() const;
    bool current(int of) const { return !ended() && of == generation; }

    void notify();
    void publish(Response<Shown> value);
    void publishStored(std::optional<std::int64_t> grewAfter, bool final);
    // A new download: the table was emptied.
    void restart();

private:
    // The grid is told once the write is queued: its reads queue after it.
    void storeProducts(ProductGroup&& group);
    void storeCustomers(CustomerGroup&& group);
};
