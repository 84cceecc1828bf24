#include "screens/home/home_bloc.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QPointer>

#include <qcoro/qcorofuture.h>

#include <algorithm>
#include <deque>
#include <limits>
#include <unordered_set>
#include <utility>

#include "models/cart/amount_limits.h"
#include "models/cart/cart_money.h"
#include "networking/custom_dio.h"
#include "networking/reply_reader.h"
#include "screens/common/background_work.h"
#include "screens/common/failure_text.h"
#include "screens/home/write_groups.h"
#include "storage/database/flexible_fields.h"
#include "storage/database/my_database.h"

using Products = HomeBloc::Products;
using Shown = HomeBloc::Shown;
using Units = HomeBloc::Units;

namespace {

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

} // namespace

// What a download works on. The steps share it with the bloc, so it lives as long as a step runs;
// values reach the bloc only while it exists.
struct HomeDownload {
    HomeDownload()
        : productWrites([this](ProductGroup&& group) { return storeProducts(std::move(group)); })
        , customerWrites([this](CustomerGroup&& group) { return storeCustomers(std::move(group)); })
    {
    }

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
    // Ids received so far in this download: a page that brings none new ends it, whatever total the
    // server claims (a server that repeats its pages would otherwise be asked forever).
    std::unordered_set<std::int64_t> productIds;
    std::unordered_set<std::int64_t> customerIds;
    // Stored products taken into the search index so far, and how many in all, while that is shown.
    std::optional<std::pair<std::int64_t, std::int64_t>> indexing;
    // A sync starts a new product download; the steps of an older one drop what they get.
    int generation = 0;
    bool downloading = false;
    bool stopped = false;
    WriteGroups<ProductGroup> productWrites;
    WriteGroups<CustomerGroup> customerWrites;

    // The application quitting ends every step too.
    bool ended() const { return stopped || BackgroundWork::windingDown(); }
    bool current(int of) const { return !ended() && of == generation; }

    void notify()
    {
        if (bloc)
            emit bloc->changed();
    }

    void publish(Response<Shown> value)
    {
        latest = std::move(value);
        notify();
    }

    void publishStored(std::optional<std::int64_t> grewAfter, bool final)
    {
        publish(Response<Shown>::completed(Shown{++serial, received, grewAfter}, final));
    }

    // The grid is told once the write is queued: its reads queue after it.
    void storeProducts(ProductGroup&& group)
    {
        if (ended())
            return;
        if (!group.products.empty())
            database->insertProducts(std::move(group.products));
        publishStored(group.grewAfter, group.final);
    }

    void storeCustomers(CustomerGroup&& group)
    {
        if (!ended())
            database->insertCustomers(std::move(group.customers));
    }

    // A new download: the table was emptied.
    void restart()
    {
        productWrites.clear();
        productOffset = 0;
        productIds.clear();
        received = 0;
        lastId = std::numeric_limits<std::int64_t>::min();
    }
};

namespace {

// Records without an id count as one record, so a page of them repeated is seen as nothing new.
constexpr std::int64_t kNoId = std::numeric_limits<std::int64_t>::min();

bool isNew(std::unordered_set<std::int64_t>& seen, const std::optional<std::int64_t>& id)
{
    return seen.insert(id.value_or(kNoId)).second;
}

void nameUnit(const UOMResponse& units, Product& product)
{
    if (!units.uom)
        return;
    const auto unit = std::find_if(units.uom->begin(), units.uom->end(),
                                   [&](const UOMModel& candidate) { return candidate.id == product.uom_id; });
    if (unit != units.uom->end()) {
        product.uom_id = unit->id;
        product.uom_name = unit->name;
    }
}

bool handleProductPage(HomeDownload& run, ProductResponse reply, const Units& units)
{
    if (!reply.accepted()) {
        qWarning().noquote() << "Product page at offset" << run.productOffset << "refused:"
                             << QString::fromStdString(reply.message.value_or(std::string()));
        run.downloading = false;
        run.notify();
        return false;
    }
    run.productTotal = reply.product_count;
    const std::size_t received = reply.products ? reply.products->size() : 0;
    std::vector<Product> arrived = reply.products ? std::move(*reply.products) : std::vector<Product>();
    std::vector<Product> page;
    page.reserve(received);
    // The grid adds the page's rows at its end when they all follow the rows stored before them.
    const std::int64_t before = run.lastId;
    bool follows = true;
    for (Product& product : arrived) {
        if (!isNew(run.productIds, product.id))
            continue;
        if (!cart::sellable(product))
            qWarning().noquote() << "Product" << product.id.value_or(0)
                                 << QString::fromStdString(product.display_name.value_or(std::string()))
                                 << "has a price that is not usable:"
                                 << QString::fromStdString(cart::priceProblem(product))
                                 << "- it shows no price and cannot be sold";
        product.unitTax = cart::taxRateText(product);
        if (units)
            nameUnit(*units, product);
        // A product without an id is stored under a new row id, after every other.
        follows = follows && product.id && *product.id > before;
        run.lastId = std::max(run.lastId, product.id.value_or(run.lastId));
        page.push_back(std::move(product));
    }
    const bool stored = !page.empty();
    run.received += static_cast<std::int64_t>(page.size());
    if (received > 0 && !stored)
        qWarning().noquote() << "Product page at offset" << run.productOffset
                             << "brings only products already received; the download ends there";
    const bool last = !stored || HomeBloc::lastPage(run.productTotal, run.productOffset, received);
    if (last)
        run.downloading = false;
    else
        run.productOffset += HomeBloc::kPageSize;
    // The progress counts the page at once; the grid shows its rows once its group is written. The
    // first page after a failure is shown at once, in place of the failure.
    const bool now = last || run.latest.status == Status::ERROR;
    if (!run.productWrites.add(ProductGroup{std::move(page), follows ? std::optional(before) : std::nullopt, last},
                               now))
        run.notify();
    return !last;
}

// Pages asked for before they were due, in order: a page list keeps the next pages asked for while
// it reads this one, so that neither the connection nor the server waits while the till decodes and
// stores, or while the screen's thread is busy with the other list.
struct PageAhead {
    std::int64_t offset = 0;
    QCoro::Task<ArrivedReply> reply;
};
using PagesAhead = std::deque<PageAhead>;
// With one page ahead each list still waited on every reply in turn: 50 000 products beside 100 000
// customers took about 1.4 times as long as a bare client asking for the same pages one by one; with
// four, about 1.2 times.
constexpr std::size_t kPagesAhead = 4;

// The page at `offset`: the first one asked for ahead when it is that page, otherwise asked for now
// (the pages asked for ahead are then dropped).
template <class Ask> QCoro::Task<ArrivedReply> pageAt(PagesAhead& ahead, std::int64_t offset, Ask ask)
{
    if (!ahead.empty() && ahead.front().offset == offset) {
        QCoro::Task<ArrivedReply> reply = std::move(ahead.front().reply);
        ahead.pop_front();
        return reply;
    }
    ahead.clear();
    return ask(offset);
}

// Whether the page after the one at `offset` is due by the total of an earlier page.
bool nextDueByTotal(const std::optional<std::int64_t>& total, std::int64_t offset)
{
    return total != -1 && offset < total.value_or(0);
}

// Asks for the pages after the one at `offset` that are due by the total of an earlier page, up to
// kPagesAhead of them. The read still decides: a server that changes its total or stops short costs
// the pages asked for and dropped.
template <class Ask>
void askAhead(PagesAhead& ahead, std::int64_t offset, const std::optional<std::int64_t>& total, Ask ask)
{
    std::int64_t last = ahead.empty() ? offset : ahead.back().offset;
    while (ahead.size() < kPagesAhead && nextDueByTotal(total, last)) {
        last += HomeBloc::kPageSize;
        ahead.push_back(PageAhead{last, ask(last)});
    }
}

QCoro::Task<void> downloadProducts(std::shared_ptr<HomeDownload> run, Units units)
{
    const int generation = run->generation;
    std::chrono::milliseconds pause = run->firstRetryPause;
    // The dashboard's shop for the whole download.
    const std::int64_t shopId = run->prefs.getShopId();
    PagesAhead ahead;
    // A total left from an earlier download says nothing about this one.
    bool totalKnown = false;
    run->downloading = true;
    while (run->current(generation)) {
        const std::int64_t offset = run->productOffset;
        std::optional<ProductResponse> reply;
        try {
            const APIClient client = co_await CustomDio::getClient();
            const auto ask = [&client, shopId](std::int64_t at) {
                return client.productPage(shopId, at, HomeBloc::kPageSize);
            };
            QCoro::Task<ArrivedReply> asked = pageAt(ahead, offset, ask);
            ArrivedReply arrived = co_await asked;
            if (totalKnown)
                askAhead(ahead, offset, run->productTotal, ask);
            reply = co_await readReply<ProductResponse>(std::move(arrived));
        } catch (const std::exception& error) {
            qWarning().noquote() << "Product page at offset" << offset << "failed:" << error.what();
        }
        if (!run->current(generation))
            co_return;
        if (reply) {
            pause = run->firstRetryPause;
            if (!handleProductPage(*run, std::move(*reply), units)) {
                run->productWrites.flush();
                co_return;
            }
            totalKnown = true;
            continue;
        }
        run->retryPause = pause;
        run->publish(Response<Shown>::error(generalFailureText()));
        co_await BackgroundWork::pause(pause);
        pause = std::min(pause * 2, HomeBloc::kLongestRetryPause);
    }
}

// A store kept from before the search index takes its catalogue into the index once, in steps, so
// that how far it is can be shown when it takes more than a moment.
QCoro::Task<void> indexStored(std::shared_ptr<HomeDownload> run)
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
                run->indexing = std::pair(indexed, indexed + step.waiting);
                run->notify();
            }
        }
    } catch (const std::exception& error) {
        qWarning().noquote() << "The stored products were not all indexed for the search:" << error.what();
    }
    if (run->indexing) {
        run->indexing.reset();
        run->notify();
    }
}

QCoro::Task<void> loadProducts(std::shared_ptr<HomeDownload> run, Units units, bool refresh)
{
    if (units)
        run->units = units;
    if (refresh) {
        run->database->deleteProduct();
        run->restart();
        ++run->generation;
        run->publish(Response<Shown>::loading());
        BackgroundWork::start(downloadProducts(run, std::move(units)));
        co_return;
    }
    const int generation = run->generation;
    std::int64_t stored = 0;
    try {
        QFuture<std::int64_t> counted = run->database->countCatalogue({});
        stored = co_await counted;
    } catch (const std::exception& error) {
        qWarning().noquote() << "Stored products not counted, downloading them:" << error.what();
    }
    if (!run->current(generation))
        co_return;
    if (stored == 0) {
        BackgroundWork::start(downloadProducts(run, std::move(units)));
        co_return;
    }
    run->received = stored;
    run->publishStored(std::nullopt, true);
    co_await indexStored(run);
}

QCoro::Task<void> loadUnits(std::shared_ptr<HomeDownload> run, bool refresh)
{
    Units units;
    try {
        const APIClient client = co_await CustomDio::getClient();
        units = co_await client.getUOM(run->prefs.getShopId());
    } catch (const std::exception& error) {
        qWarning().noquote() << "Units not loaded, the catalogue stays as stored:" << error.what();
    }
    if (run->ended())
        co_return;
    // Without units there is no refresh: a sync while the server is out of reach changes nothing.
    const bool reload = refresh && units.has_value();
    co_await loadProducts(run, std::move(units), reload);
}

bool handleCustomerPage(HomeDownload& run, CustomerResponse reply)
{
    if (!reply.accepted())
        return false;
    run.customerTotal = reply.customer_count;
    std::vector<Customer> customers = reply.customers ? std::move(*reply.customers) : std::vector<Customer>();
    std::size_t fresh = 0;
    for (const Customer& customer : customers)
        fresh += isNew(run.customerIds, customer.id) ? 1 : 0;
    if (!customers.empty() && fresh == 0)
        qWarning().noquote() << "Customer page at offset" << run.customerOffset
                             << "brings only customers already received; the download ends there";
    const bool last = fresh == 0 || HomeBloc::lastPage(run.customerTotal, run.customerOffset, customers.size());
    if (!customers.empty())
        run.customerWrites.add(CustomerGroup{std::move(customers)}, last);
    if (last)
        return false;
    run.customerOffset += HomeBloc::kPageSize;
    return true;
}

QCoro::Task<void> downloadCustomers(std::shared_ptr<HomeDownload> run)
{
    const std::int64_t shopId = run->prefs.getShopId();
    PagesAhead ahead;
    while (!run->ended()) {
        const std::int64_t offset = run->customerOffset;
        std::optional<CustomerResponse> reply;
        try {
            const APIClient client = co_await CustomDio::getClient();
            const auto ask = [&client, shopId](std::int64_t at) {
                return client.customerPage(shopId, at, HomeBloc::kPageSize);
            };
            QCoro::Task<ArrivedReply> asked = pageAt(ahead, offset, ask);
            ArrivedReply arrived = co_await asked;
            askAhead(ahead, offset, run->customerTotal, ask);
            reply = co_await readReply<CustomerResponse>(std::move(arrived));
        } catch (const std::exception& error) {
            if (!run->ended())
                qWarning().noquote() << "Customer page at offset" << offset << "failed, customers stop there:"
                                     << error.what();
            run->customerWrites.flush();
            co_return;
        }
        if (run->ended() || !handleCustomerPage(*run, std::move(*reply))) {
            run->customerWrites.flush();
            co_return;
        }
    }
}

} // namespace

HomeBloc::HomeBloc(QObject* parent)
    : HomeBloc(MySharedPref(), MyDatabase::db(), kFirstRetryPause, parent)
{
}

HomeBloc::HomeBloc(MySharedPref prefs, MyDatabase& database, std::chrono::milliseconds firstRetryPause,
                   QObject* parent)
    : QObject(parent)
    , m_run(std::make_shared<HomeDownload>())
{
    m_run->prefs = std::move(prefs);
    m_run->database = &database;
    m_run->firstRetryPause = firstRetryPause;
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
    return loadUnits(m_run, refresh);
}

QCoro::Task<void> HomeBloc::getProductsFromDatabase(Units units, bool refresh)
{
    return loadProducts(m_run, std::move(units), refresh);
}

QCoro::Task<void> HomeBloc::callTheAPI(Units units)
{
    return downloadProducts(m_run, std::move(units));
}

bool HomeBloc::handleProductResponse(ProductResponse reply, const Units& units)
{
    return handleProductPage(*m_run, std::move(reply), units);
}

void HomeBloc::addUOMList(const UOMResponse& units, const Products& products)
{
    for (const ProductRef& product : products)
        nameUnit(units, *product);
}

QCoro::Task<void> HomeBloc::getCustomerFromServer()
{
    return downloadCustomers(m_run);
}

bool HomeBloc::handleCustomerResponse(CustomerResponse reply)
{
    return handleCustomerPage(*m_run, std::move(reply));
}

void HomeBloc::stopDownloads()
{
    m_run->stopped = true;
    m_run->downloading = false;
}

bool HomeBloc::lastPage(std::optional<std::int64_t> total, std::int64_t offset, std::size_t received)
{
    // An empty page ends it whatever total the server claims.
    if (received == 0)
        return true;
    if (total == -1)
        return received < static_cast<std::size_t>(kPageSize);
    return offset >= total.value_or(0);
}
