#pragma once

#include <QAbstractListModel>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <vector>

#include "models/product/product.h"

// Product tiles for a grid view: the view asks for the rows it shows, so a catalogue of any size
// never travels into QML. The rows are the shared catalogue records themselves.
class ProductListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the page that owns the products")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { DisplayNameRole = Qt::UserRole + 1, PriceTextRole, ImageUrlRole };

    explicit ProductListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    int count() const { return static_cast<int>(m_products.size()); }

    const std::vector<ProductRef>& products() const { return m_products; }
    ProductRef productAt(int row) const;

    // Shows `products` instead of the rows there were.
    void setProducts(std::vector<ProductRef> products);
    // Adds rows at the end, so the view keeps its place while more pages come.
    void appendProducts(const std::vector<ProductRef>& products);
    // The records were repriced in place: every tile's texts are read again.
    void refreshAll();

    // Whether rows beyond the last are still to be read; the view asks for them through fetchMore as
    // it nears the end, which the owner hears as moreWanted.
    void setHasMore(bool more) { m_hasMore = more; }
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

    // A tap on a tile: one more unit of that product in the cart, and "addedToCart" on black.
    Q_INVOKABLE void addToCart(int row) const;

    // Symbol, price and unit of a tile: "$12.0/Units"; the symbol always stands first.
    static QString priceText(const Product& product, const QString& currencySymbol);
    // What a tile shows of a record, by role (shared with the catalogue grid); empty texts for none.
    static QVariant tileData(const Product* product, int role);
    static QHash<int, QByteArray> tileRoles();
    static void addTileToCart(const ProductRef& product);

signals:
    void countChanged();
    void moreWanted();

private:
    std::vector<ProductRef> m_products;
    bool m_hasMore = false;
};
