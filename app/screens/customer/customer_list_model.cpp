/*
 * Loads the stored customers once, at construction, and serves them as rows. Until the load
 * arrives the model is empty and loaded is false, which lets a view tell waiting from an empty
 * table.
 */
#include "screens/customer/customer_list_model.h"

#include "screens/cart/cart_pages.h"
#include "state/app_wide.h"
#include "storage/database/my_database.h"

CustomerListModel::CustomerListModel(QObject* parent)
    : CustomerListModel(MyDatabase::db(), parent)
{
}

CustomerListModel::CustomerListModel(MyDatabase& database, QObject* parent)
    : QAbstractListModel(parent)
{
    whenLoaded(this, database.getCustomers(), "The customer list", [this](std::vector<Customer> customers) {
        beginResetModel();
        m_customers = std::move(customers);
        endResetModel();
        // The flag and its signal follow the reset, so whoever reacts to loadedChanged finds the
        // rows in place.
        m_loaded = true;
        emit loadedChanged();
    });
}

int CustomerListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_customers.size());
}

QVariant CustomerListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const Customer& customer = m_customers[static_cast<std::size_t>(index.row())];
    switch (role) {
    case NameRole:
        return customer.name ? QString::fromStdString(*customer.name) : QString();
    // The JSON text is written anew each time a view asks for it, not kept with the row.
    case CustomerRole:
        return cartpages::customerText(customer);
    default:
        return {};
    }
}

QHash<int, QByteArray> CustomerListModel::roleNames() const
{
    return {{NameRole, "name"}, {CustomerRole, "customer"}};
}
