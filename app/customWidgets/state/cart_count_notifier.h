#pragma once

#include "models/customer/customer.h"
#include "models/product/product.h"
#include "state/app_wide.h"

#include <QFuture>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class CategoryProvider;
class MyDatabase;
class QDateTime;
class QQmlEngine;

// The one cart of the till: the lines in the order they were added (at most one per product id),
// their count for the badge, and the customer of the sale (kept in memory only). Every change is
// made in memory, observers are told, and then the `cart` table is written without waiting; writes
// go out in the order of the changes, so the table ends as the last change left the cart.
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
    // Follows the price lists of `provider`: a newly selected list prices the lines, and whenever a
    // list is written into records (a line may be the grid's own record) the lines whose prices
    // changed are published and saved. The application's cart follows the application's provider.
    void followPriceLists(CategoryProvider& provider);

    // One more unit of `product`: an existing line with its id grows by one; otherwise the record
    // itself becomes the last line, with quantity 1 for a tap or as read for a scan.
    // False when nothing was added: a product whose prices are not usable is never sold, and a line
    // at the largest quantity takes no more.
    bool addToCart(const ProductRef& product, bool scanned);
    // The caller has edited the line's fields; publishes and saves them.
    void updateCartProduct(const ProductRef& line);
    // Takes the line out; its discount is dropped so the record starts afresh if added again.
    void removeFromCart(const ProductRef& line);
    // Empties the cart and forgets the customer.
    Q_INVOKABLE void removeList();
    void setCustomer(std::optional<Customer> customer);
    // Replaces the cart by a held one, holding the current lines first when there are any. Gives false
    // (and says so) when they could not be stored: the cart then stays as it was.
    QFuture<bool> updateList(std::vector<ProductRef> lines, std::optional<Customer> currentCustomer,
                             std::optional<Customer> newCustomer);

    // The amount to pay and the taxes in it.
    double getTotalAmount() const;
    double getTaxAmount() const;

    // The stamp of every held cart: on the 24-hour clock, so carts held twelve hours apart differ.
    static QString holdStamp(const QDateTime& time);

signals:
    void changed();
    // A product became a new line at `row` (after `changed`).
    void lineAdded(int row);

private:
    void publish();
    void switchTo(std::vector<ProductRef> lines, std::optional<Customer> customer);
    // Publishes and saves the lines whose prices changed since they were last published.
    void followRecords();
    void saveToDataBase(const ProductRef& line);
    void updateToDataBase(const ProductRef& line);
    void removeFromDatabase(const ProductRef& line);
    // A cart write that failed (a full disk) leaves the table behind the screen: the whole cart is
    // written again after the next write that works, or after a pause, until it is stored.
    void watchWrite(QFuture<void> write);
    void missedWrite();
    void resave();
    MyDatabase& database() const;

    MyDatabase* m_database = nullptr;
    std::vector<ProductRef> m_products;
    std::optional<Customer> m_customer;
    // The prices of each line when last published, to tell which records changed under the cart.
    std::map<const Product*, std::pair<std::optional<std::string>, std::optional<std::string>>> m_shownPrices;
    bool m_loaded = false;
    bool m_unsaved = false;
    bool m_resaveDue = false;
    static constexpr std::chrono::seconds kResavePause{5};
    // The price list whose prices the lines carry.
    int m_priceList = 0;
};
