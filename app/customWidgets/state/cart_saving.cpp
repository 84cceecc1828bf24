#include "state/cart_saving.h"

#include <QFutureWatcher>
#include <QTimer>

#include <utility>

#include "storage/database/my_database.h"

CartSaving::CartSaving(MyDatabase& database, std::function<std::vector<Product>()> lines, QObject* parent)
    : QObject(parent)
    , m_database(database)
    , m_lines(std::move(lines))
{
}

void CartSaving::add(Product& line)
{
    watch(m_database.insertCartProduct(line));
}

void CartSaving::update(const Product& line)
{
    watch(m_database.updateCartProduct(line));
}

void CartSaving::remove(const Product& line)
{
    watch(m_database.deleteCartProduct(line.id.value_or(0)));
}

void CartSaving::clear()
{
    watch(m_database.deleteCartTable());
}

void CartSaving::watch(QFuture<void> write)
{
    // One watcher for both outcomes keeps them in the order the store ran the writes; it goes with
    // the cart, which a write may outlive.
    auto* watcher = new QFutureWatcher<void>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher] {
        watcher->deleteLater();
        try {
            watcher->future().waitForFinished(); // rethrows the failure
        } catch (...) {
            missed();
            return;
        }
        // The store takes writes again: it gets the lines it missed.
        if (m_unsaved)
            resave();
    });
    watcher->setFuture(std::move(write));
}

void CartSaving::missed()
{
    m_unsaved = true;
    if (m_resaveDue)
        return;
    m_resaveDue = true;
    QTimer::singleShot(kResavePause, this, [this] {
        m_resaveDue = false;
        if (m_unsaved)
            resave();
    });
}

void CartSaving::resave()
{
    m_unsaved = false;
    watch(m_database.replaceCart(m_lines()));
}
