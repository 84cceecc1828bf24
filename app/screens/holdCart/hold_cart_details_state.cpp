/*
 * Keeps the held-cart details in step with the provider's selection and moves the held cart shown
 * back into the live cart. Both provider signals end in follow(), which rebuilds the texts and
 * lines and then announces the texts together. resume() hands copies of the lines and customers to
 * the cart, and takes the hold off the list only after the cart reports that it switched.
 */
#include "screens/holdCart/hold_cart_details_state.h"

#include <QPointer>

#include <memory>

#include "screens/holdCart/hold_cart_texts.h"
#include "state/cart_count_notifier.h"
#include "state/hold_cart_provider.h"
#include "state/run_currency.h"

HoldCartDetailsState::HoldCartDetailsState(QObject* parent)
    : HoldCartDetailsState(HoldCartProvider::instance(), CartCountNotifier::instance(), parent)
{
}

HoldCartDetailsState::HoldCartDetailsState(HoldCartProvider& provider, CartCountNotifier& cart, QObject* parent)
    : QObject(parent)
    , m_provider(provider)
    , m_cart(cart)
{
    connect(&m_provider, &HoldCartProvider::changed, this, &HoldCartDetailsState::follow);
    connect(&m_provider, &HoldCartProvider::selectedChanged, this, &HoldCartDetailsState::follow);
    // The signals tell only of later changes, so the state at construction is read here.
    follow();
}

void HoldCartDetailsState::follow()
{
    const StoredHoldCart* shown = m_provider.current();
    // With no current held cart an empty model goes through the same text builders, which replaces
    // the previous cart's texts and lines instead of leaving them on screen.
    const HoldCartModel cart = shown ? shown->cart : HoldCartModel{};
    const RunCurrency& currency = RunCurrency::instance();
    m_hasCart = shown != nullptr;
    m_hasCustomer = cart.customer.has_value();
    m_customerLine = holdcart::customerLine(cart);
    m_dateLine = holdcart::dateLine(cart);
    m_totalLine =
        holdcart::totalLine(cart, currency.currencySymbol(), currency.symbolBefore(), currency.decimals());
    m_lines.setLines(cart.products.value_or(std::vector<Product>{}));
    emit changed();
}

void HoldCartDetailsState::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    emit busyChanged();
}

QFuture<bool> HoldCartDetailsState::resume()
{
    const StoredHoldCart* shown = m_provider.current();
    // A second tap while the first resume runs would hold the same lines twice.
    if (!shown || m_busy)
        return QtFuture::makeReadyFuture(false);
    setBusy(true);
    // Each line becomes a new Product, so later changes to the cart's lines do not reach the held
    // cart's own products.
    std::vector<ProductRef> lines;
    for (const Product& product : shown->cart.products.value_or(std::vector<Product>{}))
        lines.push_back(std::make_shared<Product>(product));
    // Copied now because the selection may have moved by the time the continuation runs: the hold
    // removed must be the one that was resumed.
    const std::int64_t rowId = shown->rowId;
    std::optional<Customer> currentCustomer = m_cart.customer();
    std::optional<Customer> heldCustomer = shown->cart.customer;
    // The provider finishes the resume even when the details went away meanwhile: the resumed cart
    // must not stay on the list as well.
    HoldCartProvider* provider = &m_provider;
    QPointer<HoldCartDetailsState> self(this);
    return m_cart.updateList(std::move(lines), std::move(currentCustomer), std::move(heldCustomer))
        .then(provider, [provider, self, rowId](bool switched) {
            // Cleared for either result, before `switched` is tested, so a refused switch can be
            // tried again.
            if (self)
                self->setBusy(false);
            if (!switched)
                return false;
            provider->removeHold(rowId);
            if (self)
                emit self->resumed();
            // The cart held just before is listed once read back.
            provider->fetchCartProductFromDatabase();
            return true;
        });
}

void HoldCartDetailsState::remove()
{
    m_provider.removeCurrentCartHold();
}
