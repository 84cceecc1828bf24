#pragma once

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

#include <vector>

#include "models/product/product.h"

// The products of one held cart as its details list them, with their texts ready to show.
class HoldCartLineModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the held cart's details")

public:
    enum Role { ImageUrlRole = Qt::UserRole + 1, NameRole, UnitPriceRole, QuantityRole, DiscountRole };

    using QAbstractListModel::QAbstractListModel;

    void setLines(std::vector<Product> lines);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    std::vector<Product> m_lines;
};
