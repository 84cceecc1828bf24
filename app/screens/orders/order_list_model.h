#pragma once

#include <QAbstractListModel>
#include <QDateTime>
#include <QLocale>
#include <QtQml/qqmlregistration.h>

struct OrderListing;

// The cards of the orders tab: the orders of the selected tab, as the application-wide order state
// holds them.
class OrderListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT

public:
    enum Role { NameRole = Qt::UserRole + 1, DateLineRole, OfflineRole };

    explicit OrderListModel(QObject* parent = nullptr);

    // "5/3/2024 3:30:05 PM" in US English: the locale's numeric date with the year in full, then its
    // time with seconds.
    static QString listedTime(const QDateTime& time, const QLocale& locale = QLocale());
    // The order's creation time, local, to the second.
    static QDateTime createdAt(const OrderListing& order);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
};
