/*
 * Feeds a list view from the customer store, one page at a time. A search starts in read, which
 * numbers it and rewinds to the beginning; readPage asks for the next page and its callback fills
 * the list, and the view goes on through canFetchMore and fetchMore. Added and edited customers go
 * into the list while their write to the store is still running. List changes end in publish,
 * which falls silent after dispose.
 */
#include "screens/customer/customer_block.h"

#include <QFutureWatcher>

#include "customWidgets/message_bar.h"
#include "screens/common/translate.h"
#include "state/app_wide.h"
#include "storage/database/my_database.h"

namespace {

QString textOf(const std::optional<std::string>& value)
{
    return value ? QString::fromStdString(*value) : QString();
}

} // namespace

CustomerBlock::CustomerBlock(MyDatabase& database, QObject* parent)
    : QAbstractListModel(parent)
    , m_database(database)
{
    getCustomers();
}

// The pointer leads into m_list, so it holds only until the list next changes. Row -1, used for no
// selection, gives null.
const Customer* CustomerBlock::at(int row) const
{
    return row >= 0 && row < count() ? &m_list[static_cast<std::size_t>(row)] : nullptr;
}

void CustomerBlock::getCustomers()
{
    read({});
}

void CustomerBlock::getCustomerBySearch(const QString& keyword)
{
    read(keyword);
}

// Raising m_search makes the pages still on their way outdated. The old rows stay in view until
// the new first page replaces them.
void CustomerBlock::read(const QString& keyword)
{
    ++m_search;
    m_keyword = keyword.toStdString();
    m_lastReadId = 0;
    readPage(true);
}

void CustomerBlock::readPage(bool first)
{
    m_reading = true;
    const quint64 search = m_search;
    whenLoaded(this, m_database.getCustomerPage(m_keyword, m_lastReadId, kPageSize), "The customer list",
               [this, search, first](std::vector<Customer> page) {
                   // An outdated reply must not touch m_reading either, since the flag now tells
                   // of the newer search.
                   if (search != m_search || m_disposed)
                       return;
                   m_reading = false;
                   // A short page is the last one. With exactly 60 matches the first page leaves
                   // m_atEnd false, and the next read returns nothing and sets it.
                   m_atEnd = page.size() < static_cast<std::size_t>(kPageSize);
                   // The position comes from the page as it was read, before the filter below. An
                   // empty page, or a last row without an id, leaves it where it was.
                   if (!page.empty())
                       m_lastReadId = page.back().id.value_or(m_lastReadId);
                   // The first page replaces the whole list, so nothing added earlier is in it any
                   // more. Clearing before the filter lets those customers come back through the
                   // store.
                   if (first)
                       m_added.clear();
                   // Filtering comes after the end test: a full page of 60 with 2 rows already
                   // shown shrinks to 58 and would otherwise pass for the last page.
                   std::erase_if(page, [this](const Customer& c) { return c.id && m_added.count(*c.id); });
                   if (first) {
                       beginResetModel();
                       m_list = std::move(page);
                       endResetModel();
                   } else if (!page.empty()) {
                       // Qt takes the last row inclusively: 60 rows in the list and 60 new ones
                       // announce rows 60 to 119.
                       beginInsertRows({}, count(), count() + static_cast<int>(page.size()) - 1);
                       m_list.insert(m_list.end(), std::make_move_iterator(page.begin()),
                                     std::make_move_iterator(page.end()));
                       endInsertRows();
                   }
                   m_completed = true;
                   publish();
               });
}

bool CustomerBlock::canFetchMore(const QModelIndex& parent) const
{
    // While a page is being read the answer is no, so scrolling cannot ask for the same page
    // twice.
    return !parent.isValid() && m_completed && !m_reading && !m_atEnd;
}

void CustomerBlock::fetchMore(const QModelIndex& parent)
{
    if (canFetchMore(parent))
        readPage(false);
}

void CustomerBlock::addCustomer(Customer customer)
{
    // The customer is copied to the store and its id noted before the move below empties it. The
    // noted id keeps a later page from showing the row again.
    m_database.insertCustomer(customer);
    if (customer.id)
        m_added.insert(*customer.id);
    const int row = count();
    beginInsertRows({}, row, row);
    m_list.push_back(std::move(customer));
    endInsertRows();
    publish();
}

// The row is found by its old id and may take a new one: when row 12 comes back as 15, the search
// is for 12 and the stored row then carries 15. The previous content is kept in case the write
// fails.
void CustomerBlock::updateCustomer(Customer customer, std::optional<std::int64_t> rowId)
{
    const std::optional<std::int64_t> edited = rowId ? rowId : customer.id;
    // The server may answer without an id: the edited row keeps its own.
    if (!customer.id)
        customer.id = edited;
    std::optional<Customer> before;
    for (std::size_t i = 0; i < m_list.size(); ++i) {
        if (m_list[i].id == edited) {
            before = m_list[i];
            m_list[i] = customer;
            const QModelIndex changed = index(static_cast<int>(i));
            emit dataChanged(changed, changed);
        }
    }
    publish();
    // The list shows only what the store holds: a failed write puts the row back and says so.
    auto* watcher = new QFutureWatcher<void>(this);
    // After a failure the row is looked up by the id it has now, 15 in that case, and the old copy
    // brings back 12 with the rest. If the row has left the list meanwhile, only the message
    // appears.
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, now = customer.id, before] {
        watcher->deleteLater();
        try {
            watcher->future().waitForFinished(); // rethrows the failure
            return;
        } catch (...) {
        }
        for (std::size_t i = 0; i < m_list.size(); ++i) {
            if (before && m_list[i].id == now) {
                m_list[i] = *before;
                const QModelIndex changed = index(static_cast<int>(i));
                emit dataChanged(changed, changed);
            }
        }
        publish();
        MessageBar::instance().showError(translate(QStringLiteral("customerNotSaved")));
    });
    // The future is set after connecting, so that a write that finishes early is still noticed.
    watcher->setFuture(m_database.updateCustomer(customer, edited));
}

void CustomerBlock::publish()
{
    if (!m_disposed)
        emit published();
}

int CustomerBlock::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant CustomerBlock::data(const QModelIndex& index, int role) const
{
    const Customer* customer = at(index.isValid() ? index.row() : -1);
    if (!customer)
        return {};
    switch (role) {
    case NameRole:
        return textOf(customer->name);
    case StreetRole:
        return textOf(customer->street);
    case PhoneRole:
        return textOf(customer->phone);
    default:
        return {};
    }
}

QHash<int, QByteArray> CustomerBlock::roleNames() const
{
    return {{NameRole, "name"}, {StreetRole, "street"}, {PhoneRole, "phone"}};
}
