#pragma once

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

#include <vector>

#include "models/customer/customer.h"

class MyDatabase;

// The stored customers, in the table's order, for choosing the customer of the sale. Each row hands
// out the customer as JSON text, the form in which a page returns it.
class CustomerListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool loaded READ loaded NOTIFY loadedChanged)

public:
    enum Role { NameRole = Qt::UserRole + 1, CustomerRole };

    // Reads the application's database.
    explicit CustomerListModel(QObject* parent = nullptr);
    // Reads `database`, for tests.
    explicit CustomerListModel(MyDatabase& database, QObject* parent = nullptr);

    bool loaded() const { return m_loaded; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void loadedChanged();

private:
    std::vector<Customer> m_customers;
    bool m_loaded = false;
};
