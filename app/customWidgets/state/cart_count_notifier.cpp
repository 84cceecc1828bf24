/*
 * Holds the current cart's lines and customer in memory and passes each change of the lines on to
 * m_saving. Construction starts an asynchronous read of the saved lines, which are merged with
 * those added meanwhile. Changes follow one order: memory first, then changed(), then m_saving;
 * both add calls do this through published(). updateList() swaps the whole cart, and replaces a
 * cart that has lines only after it is stored as held.
 */
#include "state/cart_count_notifier.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>

#include "customWidgets/message_bar.h"
#include "customWidgets/tr.h"
#include "models/cart/amount_limits.h"
#include "models/cart/cart_money.h"
#include "models/cart/weighed.h"
#include "state/category_provider.h"
#include "state/held_cart_snapshot.h"
#include "state/price_list_follower.h"
#include "storage/database/my_database.h"
#include "utils/log.h"

// Only this constructor follows the price lists by itself; a cart made with a given database does
// so once followPriceLists() is called.
CartCountNotifier::CartCountNotifier()
    : CartCountNotifier(MyDatabase::db())
{
    followPriceLists(CategoryProvider::instance());
}

CartCountNotifier::CartCountNotifier(MyDatabase& database, QObject* parent)
    : QObject(parent)
    , m_database(database)
    , m_saving(database, [this] { return savedLines(); })
{
    fetchCartProductFromDatabase();
}

// Copies the products themselves, so later edits of a shared line do not reach the result. It
// relies on m_products holding no null, which the add calls refuse and switchTo() erases.
std::vector<Product> CartCountNotifier::savedLines() const
{
    std::vector<Product> lines;
    lines.reserve(m_products.size());
    for (const ProductRef& line : m_products)
        lines.push_back(*line);
    return lines;
}

QString CartCountNotifier::customerName() const
{
    return m_customer && m_customer->name ? QString::fromStdString(*m_customer->name) : QString();
}

void CartCountNotifier::followPriceLists(CategoryProvider& provider)
{
    new PriceListFollower(*this, provider);
}

void CartCountNotifier::fetchCartProductFromDatabase()
{
    whenLoaded(this, m_database.getCartProducts(), "The saved cart", [this](std::vector<Product> rows) {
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
        // A failed read does not get here: whenLoaded() logs it, and the lines and m_loaded stay
        // as they were.
        m_loaded = true;
        emit changed();
    });
}

namespace {

bool refused(const Product& product)
{
    if (cart::sellable(product))
        return false;
    qCWarning(lcCart).noquote() << "Product" << product.id.value_or(0)
                                << QString::fromStdString(product.display_name.value_or(std::string()))
                                << "is not sold: its price" << QString::fromStdString(cart::priceProblem(product))
                                << "is not usable";
    return true;
}

} // namespace

// Matches by id, not by object, so a freshly read product finds its line. Two products without an
// id compare equal.
std::vector<ProductRef>::iterator CartCountNotifier::lineOf(const Product& product)
{
    return std::find_if(m_products.begin(), m_products.end(),
                        [&](const ProductRef& line) { return line->id == product.id; });
}

void CartCountNotifier::published(const ProductRef& line, bool newLine)
{
    // The line joins the list before the signals, so observers already find it there.
    if (newLine)
        m_products.push_back(line);
    emit changed();
    if (newLine)
        emit lineAdded(count() - 1);
    m_saving.add(*line);
}

bool CartCountNotifier::addToCart(const ProductRef& product, bool scanned)
{
    if (!product || refused(*product))
        return false;
    const auto existing = lineOf(*product);
    if (existing != m_products.end()) {
        if ((*existing)->unit_count >= cart::kMaxQuantity)
            return false;
        // The line keeps its own object and the one passed in is not stored.
        ++(*existing)->unit_count;
        published(*existing, false);
        return true;
    }
    // A count of 1.5 is usable for goods sold by weight; for others trunc gives 1, which differs,
    // so the line starts at 1. NaN fails the range test.
    const double read = product->unit_count;
    // Only goods sold by weight take a fractional quantity.
    const bool usable = read >= 0 && read <= cart::kMaxQuantity &&
                        (cart::soldByWeight(*product) || std::trunc(read) == read);
    if (!scanned || !usable)
        product->unit_count = 1;
    published(product, true);
    return true;
}

bool CartCountNotifier::addQuantity(const ProductRef& product, double quantity)
{
    // Written as !(quantity > 0) so that NaN is refused along with zero and negative quantities.
    if (!product || !(quantity > 0) || refused(*product))
        return false;
    const auto existing = lineOf(*product);
    const bool newLine = existing == m_products.end();
    const ProductRef line = newLine ? product : *existing;
    // A new line counts from 0, whatever unit_count the product carries; a line of 1.25 plus 0.5
    // comes to 1.75. The limit is checked before the line is touched, so a refusal leaves the cart
    // as it was.
    const double total = cart::tidyQuantity((newLine ? 0.0 : line->unit_count) + quantity);
    if (total > cart::kMaxQuantity)
        return false;
    line->unit_count = total;
    published(line, newLine);
    return true;
}

// The caller has already edited the shared line; this only announces and saves it.
void CartCountNotifier::updateCartProduct(const ProductRef& line)
{
    if (!line)
        return;
    emit changed();
    m_saving.update(*line);
}

void CartCountNotifier::updateCartProducts(const std::vector<ProductRef>& lines)
{
    // One signal covers the whole batch, so observers refresh once rather than per line.
    emit changed();
    for (const ProductRef& line : lines)
        m_saving.update(*line);
}

void CartCountNotifier::removeFromCart(const ProductRef& argument)
{
    // The argument may be an element of m_products, which the erase below destroys.
    const ProductRef line = argument;
    if (!line)
        return;
    // The product object is shared, so if it is added again it does not bring the old discount
    // along.
    line->discount.reset();
    // Compares pointers, not ids: only this very object is removed.
    m_products.erase(std::remove(m_products.begin(), m_products.end(), line), m_products.end());
    emit changed();
    m_saving.remove(*line);
}

void CartCountNotifier::removeList()
{
    m_products.clear();
    m_customer.reset();
    emit changed();
    m_saving.clear();
}

void CartCountNotifier::setCustomer(std::optional<Customer> customer)
{
    m_customer = std::move(customer);
    emit changed();
}

QFuture<bool> CartCountNotifier::updateList(std::vector<ProductRef> lines,
                                            std::optional<Customer> currentCustomer,
                                            std::optional<Customer> newCustomer)
{
    // An empty cart has nothing to hold, so the switch happens at once and currentCustomer is not
    // used.
    if (m_products.empty()) {
        switchTo(std::move(lines), std::move(newCustomer));
        return QtFuture::makeReadyFuture(true);
    }
    // The current lines are replaced only once they are stored as a held cart.
    return heldcart::store(m_database, m_products, currentCustomer, QDateTime::currentDateTime())
        .then(this,
              [this, lines = std::move(lines), newCustomer = std::move(newCustomer)](std::int64_t) mutable {
                  switchTo(std::move(lines), std::move(newCustomer));
                  return true;
              })
        .onFailed(this, [](const std::exception& error) {
            // A failed store skips the switch above, so lines and customer stay and the future
            // yields false.
            qCWarning(lcCart).noquote() << "The current cart was not held, so it stays:" << error.what();
            MessageBar::instance().showError(Tr::instance().text(QStringLiteral("holdCartNotStored")));
            return false;
        });
}

// Observers are told twice: first with the new customer beside the old lines, then with the new
// lines.
void CartCountNotifier::switchTo(std::vector<ProductRef> lines, std::optional<Customer> customer)
{
    m_customer = std::move(customer);
    emit changed();
    // Later loops dereference every line unchecked, so nulls go first.
    std::erase(lines, nullptr);
    m_products = std::move(lines);
    emit changed();
    // Cleared before the adds, so that the new lines are not cleared with the old ones.
    m_saving.clear();
    for (const ProductRef& line : m_products)
        m_saving.add(*line);
}

money::Minor CartCountNotifier::totalMinor() const
{
    return cart::totalAmount(m_products, money::runDecimals());
}

money::Minor CartCountNotifier::taxMinor() const
{
    return cart::taxAmount(m_products, money::runDecimals());
}

// Converted from totalMinor() rather than summed again in doubles, so both report the same amount.
double CartCountNotifier::getTotalAmount() const
{
    return money::toDouble(totalMinor(), money::runDecimals());
}

double CartCountNotifier::getTaxAmount() const
{
    return money::toDouble(taxMinor(), money::runDecimals());
}
