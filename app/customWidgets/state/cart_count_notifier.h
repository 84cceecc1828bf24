#pragma once

#include "models/customer/customer.h"
#include "models/product/product.h"
#include "state/app_wide.h"
#include "state/cart_saving.h"
#include "utils/money.h"

#include <QFuture>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <vector>

class CategoryProvider;
class MyDatabase;
class QQmlEngine;

// The one cart of the till: the lines in the order they were added (at most one per product id),
// their count for the badge, and the customer of the sale (kept in memory only). Every change is
// made in memory, observers are told, and then the `cart` table is written (CartSaving).
class CartCountNotifier : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    Q_PROPERTY(int count READ count NOTIFY changed)
    Q_PROPERTY(bool hasCustomer READ hasCustomer NOTIFY changed)
    Q_PROPERTY(QString customerName READ customerName NOTIFY changed)
    POS_APP_WIDE_OBJECT(CartCountNotifier)

public:
    // A cart of its own over `database`, for tests; the application uses instance().
    explicit CartCountNotifier(MyDatabase& database, QObject* parent = nullptr);

    bool loaded() const { return m_loaded; }
    int count() const { return static_cast<int>(m_products.size()); }
    const std::vector<ProductRef>& products() const { return m_products; }
    const std::optional<Customer>& customer() const { return m_customer; }
    bool hasCustomer() const { return m_customer.has_value(); }
    QString customerName() const;

    // Reads the saved lines; runs once at creation.
    void fetchCartProductFromDatabase();
    // Follows the price lists of `provider` (PriceListFollower). The application's cart follows the
    // application's provider.
    void followPriceLists(CategoryProvider& provider);

    // One more unit of `product`: an existing line with its id grows by one; otherwise the record
    // itself becomes the last line, with quantity 1 for a tap or as read for a scan.
    // False when nothing was added: a product whose prices are not usable is never sold, and a line
    // at the largest quantity takes no more.
    bool addToCart(const ProductRef& product, bool scanned);
    // A weighed quantity of `product` (a scale label): added to the line with its id, or the record
    // becomes the last line with that quantity. False, as above, or when the line would pass the
    // largest quantity.
    bool addQuantity(const ProductRef& product, double quantity);
    // The caller has edited the line's fields; publishes and saves them.
    void updateCartProduct(const ProductRef& line);
    // The same for several lines, published once.
    void updateCartProducts(const std::vector<ProductRef>& lines);
    // Takes the line out; its discount is dropped so the record starts afresh if added again.
    void removeFromCart(const ProductRef& line);
    // Empties the cart and forgets the customer.
    Q_INVOKABLE void removeList();
    void setCustomer(std::optional<Customer> customer);
    // Replaces the cart by a held one, holding the current lines first when there are any. Gives false
    // (and says so) when they could not be stored: the cart then stays as it was.
    QFuture<bool> updateList(std::vector<ProductRef> lines, std::optional<Customer> currentCustomer,
                             std::optional<Customer> newCustomer);

    // The amount to pay and the taxes in it, in minor units of the run's currency and as doubles.
    money::Minor totalMinor() const;
    money::Minor taxMinor() const;
    double getTotalAmount() const;
    double getTaxAmount() const;

signals:
    void changed();
    // A product became a new line at `row` (after `changed`).
    void lineAdded(int row);

private:
    void switchTo(std::vector<ProductRef> lines, std::optional<Customer> customer);
    // The line with the product's id, or end.
    std::vector<ProductRef>::iterator lineOf(const Product& product);
    // Publishes and saves the line just grown, or the record just made the last line.
    void published(const ProductRef& line, bool newLine);
    std::vector<Product> savedLines() const;

    MyDatabase& m_database;
    CartSaving m_saving;
    std::vector<ProductRef> m_products;
    std::optional<Customer> m_customer;
    bool m_loaded = false;
};
