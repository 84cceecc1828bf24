#include "screens/customer/customer_block.h"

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

const Customer* CustomerBlock::at(int row) const
{
    return row >= 0 && row < count() ? &m_list[static_cast<std::size_t>(row)] : nullptr;
}

void CustomerBlock::getCustomers()
{
    read(true, {});
}

void CustomerBlock::getCustomerBySearch(const QString& keyword)
{
    // A customer without name, phone and street holds the empty text too.
    read(keyword.isEmpty(), keyword);
}

void CustomerBlock::read(bool all, const QString& keyword)
{
    const quint64 ticket = ++m_lastRead;
    auto future = all ? m_database.getCustomers() : m_database.getCustomersByKeword(keyword.toStdString());
    whenLoaded(this, std::move(future), "The customer list", [this, ticket](std::vector<Customer> customers) {
        if (ticket != m_lastRead || m_disposed)
            return;
        beginResetModel();
        m_list = std::move(customers);
        endResetModel();
        m_completed = true;
        publish();
    });
}

void CustomerBlock::addCustomer(Customer customer)
{
    m_database.insertCustomer(customer);
    const int row = count();
    beginInsertRows({}, row, row);
    m_list.push_back(std::move(customer));
    endInsertRows();
    publish();
}

void CustomerBlock::updateCustomer(Customer customer, std::optional<std::int64_t> rowId)
{
    const std::optional<std::int64_t> edited = rowId ? rowId : customer.id;
    m_database.updateCustomer(customer, edited);
    for (std::size_t i = 0; i < m_list.size(); ++i) {
        if (m_list[i].id == edited) {
            m_list[i] = customer;
            const QModelIndex changed = index(static_cast<int>(i));
            emit dataChanged(changed, changed);
        }
    }
    publish();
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
