#pragma once

#include <QAbstractListModel>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "models/customer/customer.h"

class MyDatabase;

// The customer list of the selection page: the stored customers or the result of the last search,
// plus the customers created and changed while the page is open. Rows are read a page at a time, the
// next page when the view scrolls near the end, so a keystroke costs one page however many customers
// match. Each change of the list is published; the page shows nothing until the first page arrived.
class CustomerBlock : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(bool completed READ completed NOTIFY published)
    Q_PROPERTY(int count READ count NOTIFY published)

public:
    enum Role { NameRole = Qt::UserRole + 1, StreetRole, PhoneRole };

    // Starts reading every stored customer.
    explicit CustomerBlock(MyDatabase& database, QObject* parent = nullptr);

    bool completed() const { return m_completed; }
    int count() const { return static_cast<int>(m_list.size()); }
    // The rows read so far.
    const std::vector<Customer>& customers() const { return m_list; }
    // The customer of a row, or null outside the list.
    const Customer* at(int row) const;

    void getCustomers();
    // Customers whose name, phone or street holds the keyword; every customer for an empty one.
    void getCustomerBySearch(const QString& keyword);
    // Stored without waiting; the list shows them at once.
    void addCustomer(Customer customer);
    // Replaces the row of `rowId` (by default the customer's own id) in the store and in the list.
    void updateCustomer(Customer customer, std::optional<std::int64_t> rowId = std::nullopt);
    // No more events after this.
    void dispose() { m_disposed = true; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

    static constexpr int kPageSize = 60;

signals:
    void published();

private:
    void read(const QString& keyword);
    void readPage(bool first);
    void publish();

    MyDatabase& m_database;
    std::vector<Customer> m_list;
    std::string m_keyword;
    // Where the next page starts; customers added here are in the list already and skipped there.
    std::int64_t m_lastReadId = 0;
    std::set<std::int64_t> m_added;
    // Only the newest search may fill the list: typing fast issues several.
    quint64 m_search = 0;
    bool m_reading = false;
    bool m_atEnd = false;
    bool m_completed = false;
    bool m_disposed = false;
};
