/*
 * Connects the cart page's selection, keypad and layout to the cart. Taps and added lines set
 * m_selected; a key press goes to the keypad together with that line, and applyEffect() passes the
 * outcome to the cart. The cart's change signal then refreshes the rows and texts. Separately, the
 * window size decides between the tablet and portrait forms.
 */
#include "screens/cart/cart_page_state.h"

#include "screens/cart/cart_navigation.h"
#include "screens/common/screen_layout.h"
#include "screens/common/translate.h"
#include "state/cart_count_notifier.h"
#include "utils/money.h"

namespace {

QString moneyText(money::Minor amount)
{
    return QString::fromStdString(money::text(amount, money::runDecimals()));
}

} // namespace

CartPageState::CartPageState(QObject* parent)
    : CartPageState(CartCountNotifier::instance(), parent)
{
}

CartPageState::CartPageState(CartCountNotifier& cart, QObject* parent)
    : QObject(parent)
    , m_cart(cart)
    , m_lines(cart)
{
    // m_lines connected to the same signal when it was constructed, so its rows are already up to
    // date when cartChanged() goes out.
    connect(&m_cart, &CartCountNotifier::changed, this, &CartPageState::cartChanged);
    // A product just put in the cart is what the cashier edits next.
    connect(&m_cart, &CartCountNotifier::lineAdded, this, &CartPageState::selectLine);
}

void CartPageState::setBusy(bool busy)
{
    if (busy == m_busy)
        return;
    m_busy = busy;
    emit busyChanged();
}

void CartPageState::setWindowWidth(double width)
{
    if (width == m_width)
        return;
    m_width = width;
    // The form is decided before the signal, because tabletForm is read again on sizeChanged().
    decideForm();
    emit sizeChanged();
}

void CartPageState::setWindowHeight(double height)
{
    if (height == m_height)
        return;
    m_height = height;
    decideForm();
    emit sizeChanged();
}

bool CartPageState::isTablet() const
{
    return ScreenLayout::isTablet(m_width, m_height);
}

double CartPageState::cartWidth() const
{
    return ScreenLayout::cartWidth(m_width, m_height);
}

// Once drawn in portrait form the page stays so, even if the window later qualifies as tablet. A
// window of no size yet decides nothing.
void CartPageState::decideForm()
{
    // Width and height arrive through separate setters; deciding after the first alone could fix
    // the page in portrait form for good.
    if (m_width <= 0 || m_height <= 0)
        return;
    m_tabletForm = !m_portraitShown && isTablet();
    if (!m_tabletForm)
        m_portraitShown = true;
}

QString CartPageState::totalText() const
{
    return translate(QStringLiteral("total")) + QStringLiteral(":  ") + moneyText(m_cart.totalMinor());
}

QString CartPageState::taxesText() const
{
    return translate(QStringLiteral("taxes")) + QStringLiteral(": ") + moneyText(m_cart.taxMinor());
}

bool CartPageState::showTaxes() const
{
    return m_cart.taxMinor() > 0;
}

bool CartPageState::showHoldIcon() const
{
    return m_cart.count() > 0;
}

QString CartPageState::customerText() const
{
    return m_cart.hasCustomer() ? m_cart.customerName() : translate(QStringLiteral("customer"));
}

// Any tap on a line, even the selected one, starts a fresh entry: the first key replaces.
void CartPageState::selectLine(int index)
{
    m_keypad.startEntry();
    if (index == m_selected)
        return;
    m_selected = index;
    m_lines.setSelectedIndex(index);
    emit selectedIndexChanged();
}

ProductRef CartPageState::selectedLine() const
{
    const auto& products = m_cart.products();
    // The selection does not move when lines go: with index 2 selected and two lines left there is
    // no line, and null is returned.
    if (m_selected < 0 || m_selected >= static_cast<int>(products.size()))
        return nullptr;
    return products[static_cast<std::size_t>(m_selected)];
}

// Only a change or a removal reaches the cart; an ignored key publishes nothing.
void CartPageState::applyEffect(cart::KeyEffect effect, const ProductRef& line)
{
    switch (effect) {
    case cart::KeyEffect::Ignored:
        break;
    case cart::KeyEffect::LineChanged:
        m_cart.updateCartProduct(line);
        break;
    case cart::KeyEffect::LineRemoved:
        m_cart.removeFromCart(line);
        break;
    }
}

void CartPageState::setKeyboardValue(int key)
{
    // The reference is read once, so the line the keypad worked on is the one the cart updates or
    // removes. With no selected line the keypad receives null.
    const ProductRef line = selectedLine();
    applyEffect(m_keypad.pressKey(line.get(), key), line);
}

void CartPageState::onDelButtonClicked()
{
    const ProductRef line = selectedLine();
    applyEffect(m_keypad.pressDelete(line.get()), line);
}

void CartPageState::setActionValue(int mode)
{
    // Keeps values that are no keypad mode out of the cast below.
    if (mode < 0 || mode > 2)
        return;
    // Runs even when the mode stays the same, so pressing the active mode again also starts a
    // fresh entry.
    m_keypad.startEntry();
    if (mode == this->mode())
        return;
    m_keypad.setMode(static_cast<cart::KeypadMode>(mode));
    emit modeChanged();
}

void CartPageState::selectCustomerFromList()
{
    cartnavigation::chooseCustomer(m_cart);
}

void CartPageState::onPaymentButtonClicked()
{
    cartnavigation::openPayment(m_cart);
}
