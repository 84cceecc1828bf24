#pragma once

#include <QAbstractListModel>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <vector>

#include "models/product/product.h"

class CartCountNotifier;

// The cart's lines as the cart page lists them, with their texts ready to show. Follows the cart:
// an edit of the same lines updates the rows in place (the list keeps its scroll position), any
// other change rebuilds it.
class CartLineModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the cart page's state")

public:
    enum Role {
        NameRole = Qt::UserRole + 1,
        QuantityTextRole,
        DiscountTextRole,
        AmountTextRole,
        SelectedRole
    };

    explicit CartLineModel(CartCountNotifier& cart, QObject* parent = nullptr);

    void setSelectedIndex(int index);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // "3 * 10/Units": quantity, unit price and unit.
    static QString quantityText(const Product& line);
    // "with 10%", or empty without a discount.
    static QString discountText(const Product& line);
    // The line amount without taxes, two decimals, with the run's currency symbol on its side.
    static QString amountText(const Product& line);

private:
    void follow();
    void refreshAll();

    CartCountNotifier& m_cart;
    std::vector<ProductRef> m_lines;
    int m_selected = 0;
};
