#pragma once

#include <QFuture>
#include <QObject>

#include <chrono>
#include <functional>
#include <vector>

#include "models/product/product.h"

class MyDatabase;

// Writes the cart's changes to the `cart` table without waiting; writes go out in the order of the
// changes, so the table ends as the last change left the cart. A write that failed (a full disk)
// leaves the table behind the screen: the whole cart is written again after the next write that
// works, or after a pause, until it is stored.
class CartSaving : public QObject {
    Q_OBJECT

public:
    // `lines` gives the cart's lines as they are now, for writing the whole cart again.
    CartSaving(MyDatabase& database, std::function<std::vector<Product>()> lines, QObject* parent = nullptr);

    // The store may convert the line's fields as it writes them.
    void add(Product& line);
    void update(const Product& line);
    void remove(const Product& line);
    void clear();

    static constexpr std::chrono::seconds kResavePause{5};

private:
    void watch(QFuture<void> write);
    void missed();
    void resave();

    MyDatabase& m_database;
    std::function<std::vector<Product>()> m_lines;
    bool m_unsaved = false;
    bool m_resaveDue = false;
};
