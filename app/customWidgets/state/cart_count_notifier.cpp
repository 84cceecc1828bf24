#include "state/cart_count_notifier.h"

#include <QDateTime>
#include <QFutureWatcher>
#include <QDebug>
#include <QTimer>

#include <algorithm>

#include "models/cart/amount_limits.h"
#include "models/cart/cart_money.h"
#include "customWidgets/message_bar.h"
#include "customWidgets/tr.h"
#include "models/holdCart/hold_cart_model.h"
#include "models/pricelist/price_list_apply.h"
#include "state/category_provider.h"
#include "storage/database/my_database.h"

CartCountNotifier::CartCountNotifier()
{
    fetchCartProductFromDatabase();
    followPriceLists(CategoryProvider::instance());
}

CartCountNotifier::CartCountNotifier(MyDatabase& database, QObject* parent)
    : QObject(parent)
    , m_database(&database)
{
    fetchCartProductFromDatabase();
}

MyDatabase& CartCountNotifier::database() const
{
    return m_database ? *m_database : MyDatabase::db();
}

QString CartCountNotifier::customerName() const
{
    return m_customer && m_customer->name ? QString::fromStdString(*m_customer->name) : QString();
}

void CartCountNotifier::publish()
{
    m_shownPrices.clear();
    for (const ProductRef& line : m_products)
        m_shownPrices[line.get()] = {line->unit_price, line->price_tax_inclusive};
    emit changed();
}

void CartCountNotifier::followPriceLists(CategoryProvider& provider)
{
    m_priceList = provider.selectedPriceList();
    // Another list chosen: the lines take its prices, also those that are records of their own (a
    // scan, a restored cart). A list written again into the grid's records only shows here for the
    // lines that are those records, so a price typed on any other line stays.
    connect(&provider, &CategoryProvider::changed, this, [this, &provider] {
        if (provider.selectedPriceList() == m_priceList)
            return;
        m_priceList = provider.selectedPriceList();
        if (const auto list = provider.getSelectedPriceListItem())
            pricelist::applyPriceList(*list, m_products);
        followRecords();
    });
    connect(&provider, &CategoryProvider::pricesApplied, this, &CartCountNotifier::followRecords);
}

void CartCountNotifier::followRecords()
{
    std::vector<ProductRef> changedLines;
    for (const ProductRef& line : m_products) {
        const auto shown = m_shownPrices.find(line.get());
        if (shown == m_shownPrices.end() ||
            shown->second != std::pair(line->unit_price, line->price_tax_inclusive))
            changedLines.push_back(line);
    }
    if (changedLines.empty())
        return;
    publish();
    for (const ProductRef& line : changedLines)
        updateToDataBase(line);
}

void CartCountNotifier::fetchCartProductFromDatabase()
{
    whenLoaded(this, database().getCartProducts(), "The saved cart", [this](std::vector<Product> rows) {
        // Lines added before the saved ones arrived stay, after them, unless a saved line has their id.
        std::vector<ProductRef> lines;
        for (Product& row : rows)
            lines.push_back(std::make_shared<Product>(std::move(row)));
        for (const ProductRef& early : m_products) {
            const bool saved = std::any_of(lines.begin(), lines.end(),
                                           [&](const ProductRef& line) { return line->id == early->id; });
            if (!saved)
                lines.push_back(early);
        }
        m_products = std::move(lines);
        m_loaded = true;
        publish();
    });
}

bool CartCountNotifier::addToCart(const ProductRef& product, bool scanned)
{
    if (!product)
        return false;
    if (!cart::sellable(*product)) {
        qWarning().noquote() << "Product" << product->id.value_or(0)
                             << QString::fromStdString(product->display_name.value_or(std::string()))
                             << "is not sold: its price" << QString::fromStdString(cart::priceProblem(*product))
                             << "is not usable";
        return false;
    }
    const auto existing = std::find_if(m_products.begin(), m_products.end(),
                                       [&](const ProductRef& line) { return line->id == product->id; });
    ProductRef toSave;
    const bool newLine = existing == m_products.end();
    if (!newLine) {
        if ((*existing)->unit_count >= cart::kMaxQuantity)
            return false;
        ++(*existing)->unit_count;
        toSave = *existing;
    } else {
        if (!scanned || product->unit_count < 0 || product->unit_count > cart::kMaxQuantity)
            product->unit_count = 1;
        m_products.push_back(product);
        toSave = product;
    }
    publish();
    if (newLine)
        emit lineAdded(count() - 1);
    saveToDataBase(toSave);
    return true;
}

void CartCountNotifier::updateCartProduct(const ProductRef& line)
{
    if (!line)
        return;
    publish();
    updateToDataBase(line);
}

void CartCountNotifier::removeFromCart(const ProductRef& argument)
{
    // The argument may be an element of m_products, which the erase below destroys.
    const ProductRef line = argument;
    if (!line)
        return;
    line->discount.reset();
    m_products.erase(std::remove(m_products.begin(), m_products.end(), line), m_products.end());
    publish();
    removeFromDatabase(line);
}

void CartCountNotifier::removeList()
{
    m_products.clear();
    m_customer.reset();
    publish();
    watchWrite(database().deleteCartTable());
}

void CartCountNotifier::setCustomer(std::optional<Customer> customer)
{
    m_customer = std::move(customer);
    publish();
}

QFuture<bool> CartCountNotifier::updateList(std::vector<ProductRef> lines, std::optional<Customer> currentCustomer,
                                            std::optional<Customer> newCustomer)
{
    if (m_products.empty()) {
        switchTo(std::move(lines), std::move(newCustomer));
        return QtFuture::makeReadyFuture(true);
    }
    const std::string stamp = holdStamp(QDateTime::currentDateTime()).toStdString();
    HoldCartModel held;
    held.date = stamp;
    held.customer = std::move(currentCustomer);
    held.products.emplace();
    for (const ProductRef& line : m_products)
        held.products->push_back(*line);
    // The current lines are replaced only once they are stored as a held cart.
    return database()
        .insertHoldCartData(stamp, json::toText(held.toJson()))
        .then(this,
              [this, lines = std::move(lines), newCustomer = std::move(newCustomer)](std::int64_t) mutable {
                  switchTo(std::move(lines), std::move(newCustomer));
                  return true;
              })
        .onFailed(this, [](const std::exception& error) {
            qWarning().noquote() << "The current cart was not held, so it stays:" << error.what();
            MessageBar::instance().showError(Tr::instance().text(QStringLiteral("holdCartNotStored")));
            return false;
        });
}

void CartCountNotifier::switchTo(std::vector<ProductRef> lines, std::optional<Customer> customer)
{
    m_customer = std::move(customer);
    publish();
    std::erase(lines, nullptr);
    m_products = std::move(lines);
    publish();
    watchWrite(database().deleteCartTable());
    for (const ProductRef& line : m_products)
        saveToDataBase(line);
}

double CartCountNotifier::getTotalAmount() const
{
    return cart::getTotalAmount(m_products);
}

double CartCountNotifier::getTaxAmount() const
{
    return cart::getTaxAmount(m_products);
}

QString CartCountNotifier::holdStamp(const QDateTime& time)
{
    return time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

void CartCountNotifier::saveToDataBase(const ProductRef& line)
{
    watchWrite(database().insertCartProduct(*line));
}

void CartCountNotifier::updateToDataBase(const ProductRef& line)
{
    watchWrite(database().updateCartProduct(*line));
}

void CartCountNotifier::removeFromDatabase(const ProductRef& line)
{
    watchWrite(database().deleteCartProduct(line->id.value_or(0)));
}

void CartCountNotifier::watchWrite(QFuture<void> write)
{
    // One watcher for both outcomes keeps them in the order the store ran the writes; it goes with
    // the cart, which a write may outlive.
    auto* watcher = new QFutureWatcher<void>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher] {
        watcher->deleteLater();
        try {
            watcher->future().waitForFinished(); // rethrows the failure
        } catch (...) {
            missedWrite();
            return;
        }
        // The store takes writes again: it gets the lines it missed.
        if (m_unsaved)
            resave();
    });
    watcher->setFuture(std::move(write));
}

void CartCountNotifier::missedWrite()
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

void CartCountNotifier::resave()
{
    m_unsaved = false;
    std::vector<Product> lines;
    lines.reserve(m_products.size());
    for (const ProductRef& line : m_products)
        lines.push_back(*line);
    watchWrite(database().replaceCart(std::move(lines)));
}
