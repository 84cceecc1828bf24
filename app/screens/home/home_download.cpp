/*
 * Holds the state a download works on and carries its results to the grid. Groups leaving
 * productWrites and customerWrites come back to storeProducts() and storeCustomers(), which pass
 * them to the database. Product groups are then published as the latest value, which the bloc
 * signals while it exists.
 */
#include "screens/home/home_download.h"

#include "screens/common/background_work.h"
#include "storage/database/my_database.h"

HomeDownload::HomeDownload(MySharedPref givenPrefs, MyDatabase& store, std::chrono::milliseconds firstPause)
    : prefs(std::move(givenPrefs))
    , database(&store)
    , firstRetryPause(firstPause)
    , productWrites([this](ProductGroup&& group) { storeProducts(std::move(group)); })
    , customerWrites([this](CustomerGroup&& group) { storeCustomers(std::move(group)); })
{
}

bool HomeDownload::ended() const
{
    return stopped || BackgroundWork::windingDown();
}

void HomeDownload::notify()
{
    if (bloc)
        emit bloc->changed();
}

void HomeDownload::publish(Response<Shown> value)
{
    latest = std::move(value);
    notify();
}

void HomeDownload::publishStored(std::optional<std::int64_t> grewAfter, bool final)
{
    publish(Response<Shown>::completed(Shown{++serial, received, grewAfter}, final));
}

void HomeDownload::storeProducts(ProductGroup&& group)
{
    if (ended())
        return;
    if (!group.products.empty())
        database->insertProducts(std::move(group.products));
    // Also reached by a group without products, so a final group that is empty still tells the
    // grid that the download ended.
    publishStored(group.grewAfter, group.final);
}

void HomeDownload::storeCustomers(CustomerGroup&& group)
{
    if (!ended())
        database->insertCustomers(std::move(group.customers));
}

void HomeDownload::restart()
{
    // Groups still waiting belong to the old download. The customer fields stay: a sync does not
    // ask for the customers again.
    productWrites.clear();
    productOffset = 0;
    productIds.clear();
    received = 0;
    lastId = std::numeric_limits<std::int64_t>::min();
}
