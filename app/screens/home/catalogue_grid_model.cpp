/*
 * Shows a stored catalogue of any size by knowing only its row count and loading pages of 100 rows
 * as tiles are drawn. show() counts and then resets, data() starts the read of a missing page, and
 * take() files the rows, repaints them and sells taps that were waiting. Database answers arrive
 * later, so counts carry a request number and page reads an epoch and a ticket, and outdated
 * answers are dropped. Rows stored during a download are collected in m_grown and join the end in
 * paced steps.
 */
#include "screens/home/catalogue_grid_model.h"

#include <algorithm>
#include <utility>

#include "screens/home/product_list_model.h"
#include "state/app_wide.h"
#include "state/run_currency.h"
#include "storage/database/my_database.h"

CatalogueGridModel::CatalogueGridModel(MyDatabase& database, std::chrono::milliseconds announcePause,
                                       QObject* parent)
    : QAbstractListModel(parent)
    , m_database(database)
    , m_announce([this] { announceGrown(); }, announcePause)
{
    // Tile texts depend on the currency, so a change of it has the drawn tiles read again.
    connect(&RunCurrency::instance(), &RunCurrency::changed, this, &CatalogueGridModel::refreshAll);
}

void CatalogueGridModel::show(catalogueRows::Filter filter)
{
    // The wanted filter changes at once, but m_filter only when the count arrives: until then the
    // old rows are still shown and their pages must be read with the old filter.
    m_wanted = filter;
    const int request = ++m_request;
    whenLoaded(this, m_database.countCatalogue(filter), "The size of the catalogue",
               [this, request, filter](std::int64_t count) {
                   // If request 1 is answered after request 2 was made, its count belongs to a
                   // filter no longer wanted and is dropped.
                   if (request != m_request)
                       return;
                   m_filter = filter;
                   reset(count);
               });
}

void CatalogueGridModel::clear(catalogueRows::Filter filter)
{
    // Outdates every count still in flight, so that a late answer cannot put rows into the cleared
    // grid.
    ++m_request;
    m_wanted = filter;
    m_filter = std::move(filter);
    reset(0);
}

void CatalogueGridModel::grow(std::int64_t afterId, bool last)
{
    // The number is read, not raised: several grow() calls may be in flight together and each adds
    // its rows, while a later show() or clear() outdates them all.
    const int request = m_request;
    whenLoaded(this, m_database.countCatalogue(m_wanted, afterId), "The new products of the catalogue",
               [this, request, last](std::int64_t added) {
                   if (request != m_request)
                       return;
                   m_grown += static_cast<int>(std::max<std::int64_t>(added, 0));
                   // The running sum is tested, not `added`, so a last page without matching rows
                   // still announces what earlier pages left waiting.
                   if (m_grown == 0)
                       return;
                   if (last || m_count == 0)
                       m_announce.now();
                   else
                       m_announce.ask();
               });
}

void CatalogueGridModel::announceGrown()
{
    const int added = std::exchange(m_grown, 0);
    if (added <= 0)
        return;
    // A last page read short of the new rows (or being read while they were stored) is read again. Its
    // tiles stay drawn and keep their records meanwhile: forgetting the page would leave drawn tiles
    // that no tap can sell.
    const int lastPage = (m_count - 1) / kPageSize;
    const auto last = m_pages.find(lastPage);
    // With 250 rows, page 2 holds 50 and is read again, as new rows 250 to 299 belong to it. With
    // 300 rows and a full page 2, new rows start on page 3 and nothing is read again.
    const bool readAgain =
        m_count > 0 && ((last != m_pages.end() && last->second.rows.size() < std::size_t(kPageSize)) ||
                        m_reading.contains(lastPage));
    if (readAgain)
        read(lastPage, true);
    beginInsertRows({}, m_count, m_count + added - 1);
    m_count += added;
    endInsertRows();
    emit countChanged();
}

void CatalogueGridModel::refreshAll()
{
    if (m_count > 0)
        emit dataChanged(index(0), index(m_count - 1));
}

void CatalogueGridModel::reset(std::int64_t count)
{
    // An empty grid staying empty tells the view nothing.
    const bool seen = m_count > 0 || count > 0;
    if (seen)
        beginResetModel();
    // Page reads started before this point carry the old epoch and are dropped on arrival.
    // m_records is left alone, so a product still held by a cart line is found again as the same
    // record.
    ++m_epoch;
    m_grown = 0;
    m_announce.drop();
    m_pages.clear();
    m_reading.clear();
    m_firstIds.clear();
    m_pendingTaps.clear();
    const int before = std::exchange(m_count, static_cast<int>(count));
    if (seen)
        endResetModel();
    if (m_count != before)
        emit countChanged();
}

int CatalogueGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_count;
}

QVariant CatalogueGridModel::data(const QModelIndex& index, int role) const
{
    const int row = index.row();
    if (row < 0 || row >= m_count)
        return {};
    // A tile without a record is drawn from a null product for now; when its page arrives,
    // dataChanged makes the view ask again. The repeated calls for other roles and rows of that
    // page start no second read.
    const ProductRef product = productAt(row);
    if (!product)
        // Read lazily: the view asks for the rows it shows.
        const_cast<CatalogueGridModel*>(this)->read(row / kPageSize);
    return ProductListModel::tileData(product.get(), role);
}

QHash<int, QByteArray> CatalogueGridModel::roleNames() const
{
    return ProductListModel::tileRoles();
}

ProductRef CatalogueGridModel::productAt(int row) const
{
    if (row < 0 || row >= m_count)
        return nullptr;
    const auto page = m_pages.find(row / kPageSize);
    const auto at = static_cast<std::size_t>(row % kPageSize);
    if (page == m_pages.end() || at >= page->second.rows.size())
        return nullptr;
    // Each access stamps the page with a rising number, which is how forgetOldPages() finds the
    // page unused for longest.
    page->second.used = ++m_clock;
    return page->second.rows[at];
}

std::vector<ProductRef> CatalogueGridModel::recordsInUse() const
{
    std::vector<ProductRef> records;
    for (const auto& [id, record] : m_records) {
        if (ProductRef alive = record.lock())
            records.push_back(std::move(alive));
    }
    return records;
}

void CatalogueGridModel::addToCart(int row)
{
    if (row < 0 || row >= m_count)
        return;
    if (const ProductRef product = productAt(row))
        return ProductListModel::addTileToCart(product);
    // The same row may be queued more than once, so two early taps sell two units.
    m_pendingTaps.push_back(row);
    read(row / kPageSize);
}

void CatalogueGridModel::read(int page, bool again)
{
    if (!again && m_reading.contains(page))
        return;
    const int ticket = ++m_ticket;
    // A repeated read overwrites the ticket: if page 2 was being read with ticket 7 and is asked
    // again with 8, the answer to 7 no longer matches.
    m_reading[page] = ticket;
    const int epoch = m_epoch;
    whenSettled(
        this, m_database.readCataloguePage(m_filter, placeOf(page), kPageSize), "A page of the catalogue",
        [this, page, epoch, ticket](std::vector<Product> rows) {
            if (isLatestRead(page, epoch, ticket))
                take(page, std::move(rows));
        },
        [this, page, epoch, ticket] {
            // Removing the mark lets the page be asked for again; the check keeps an older read
            // from removing a newer one's mark.
            if (isLatestRead(page, epoch, ticket))
                m_reading.erase(page);
        });
}

bool CatalogueGridModel::isLatestRead(int page, int epoch, int ticket) const
{
    const auto reading = m_reading.find(page);
    return epoch == m_epoch && reading != m_reading.end() && reading->second == ticket;
}

catalogueRows::Place CatalogueGridModel::placeOf(int page) const
{
    catalogueRows::Place place;
    // Next to a page kept: right after its last row, or right before its first.
    const auto before = m_pages.find(page - 1);
    // Only a full page ends right where the next begins. The skip of 1 steps over the row with
    // `fromId` itself.
    if (before != m_pages.end() && before->second.rows.size() == std::size_t(kPageSize)) {
        place.fromId = before->second.rows.back()->id.value_or(0);
        place.skip = 1;
        return place;
    }
    const auto after = m_pages.find(page + 1);
    if (after != m_pages.end() && !after->second.rows.empty()) {
        place.beforeId = after->second.rows.front()->id.value_or(0);
        return place;
    }
    // Otherwise counted from the nearest page read before it.
    auto known = m_firstIds.upper_bound(page);
    // Steps back to the nearest known page at or before this one. For page 7 with page 4 known,
    // that is its first id and a skip of 300; a page read earlier and since forgotten starts at
    // its own first id with a skip of 0. With none known, page 7 skips 700 rows from the start.
    if (known != m_firstIds.begin()) {
        --known;
        place.fromId = known->second;
        place.skip = std::int64_t(page - known->first) * kPageSize;
    } else {
        place.skip = std::int64_t(page) * kPageSize;
    }
    return place;
}

void CatalogueGridModel::take(int page, std::vector<Product> rows)
{
    std::vector<ProductRef> records;
    std::vector<ProductRef> fresh;
    records.reserve(rows.size());
    for (Product& row : rows) {
        std::weak_ptr<Product>& known = m_records[row.id.value_or(0)];
        ProductRef record = known.lock();
        // While a record is alive anywhere it is kept and the row just read is discarded. Only new
        // records go to m_prepare, so existing ones are not prepared twice.
        if (!record) {
            record = std::make_shared<Product>(std::move(row));
            known = record;
            fresh.push_back(record);
        }
        records.push_back(std::move(record));
    }
    if (m_prepare && !fresh.empty())
        m_prepare(fresh);
    if (!records.empty())
        m_firstIds[page] = records.front()->id.value_or(0);
    const int first = page * kPageSize;
    // Cut to the rows the grid has announced: with 250 rows, a page 2 that brings 60 records
    // repaints rows 200 to 249. An empty page gives `last` below `first`, so nothing is announced.
    const int last = std::min(m_count, first + static_cast<int>(records.size())) - 1;
    // The newest stamp keeps this page from being the one forgotten next, so its records are still
    // there for the waiting taps below.
    m_pages[page] = Page{std::move(records), ++m_clock};
    forgetOldPages();
    if (last >= first) {
        emit dataChanged(index(first), index(last));
        emit pageRead(first, last);
    }
    // Taps that came before their records: the rows of this page are sold now.
    std::vector<int> waiting;
    for (const int row : std::exchange(m_pendingTaps, {})) {
        if (row / kPageSize == page)
            ProductListModel::addTileToCart(productAt(row));
        else
            waiting.push_back(row);
    }
    m_pendingTaps = std::move(waiting);
}

void CatalogueGridModel::forgetOldPages()
{
    // Dropping a page frees only the records that nothing else holds. The index of weak pointers
    // is swept once it passes 4 * 30 * 100 = 12,000 entries, which spares a full scan on every
    // page read.
    while (m_pages.size() > kPagesKept) {
        const auto oldest = std::min_element(m_pages.begin(), m_pages.end(),
                                             [](const auto& a, const auto& b) { return a.second.used < b.second.used; });
        m_pages.erase(oldest);
    }
    // Records no longer in use anywhere leave the index of records now and then.
    if (m_records.size() > 4 * kPagesKept * kPageSize)
        std::erase_if(m_records, [](const auto& entry) { return entry.second.expired(); });
}
