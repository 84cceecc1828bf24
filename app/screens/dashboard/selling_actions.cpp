/*
 * Carries out the selling actions by joining the cart, the database and the price lists. Scanned
 * and typed codes meet in addBarcode, which tries the scale rules first and then the catalogue,
 * and differ in what is said about an unknown code. Holding takes two steps: holdCart checks the
 * cart and asks the host, and confirmHold stores it after the cashier agrees. Cash closing is a
 * coroutine that keeps the busy flag set while it waits for its figures.
 */
#include "screens/dashboard/selling_actions.h"

#include <QMetaMethod>
#include <QPointer>

#include <memory>

#include "customWidgets/message_bar.h"
#include "customWidgets/navigator.h"
#include "screens/balanceScreen/cash_close_data.h"
#include "screens/balanceScreen/cash_close_variant.h"
#include "screens/cart/cart_navigation.h"
#include "screens/common/pages.h"
#include "screens/common/translate.h"
#include "state/cart_count_notifier.h"
#include "state/category_provider.h"
#include "state/held_cart_snapshot.h"
#include "state/hold_cart_provider.h"
#include "storage/SharedPref/my_shared_pref.h"
#include "storage/database/database_error.h"
#include "storage/database/my_database.h"
#include "utils/log.h"

SellingActions::SellingActions()
    : SellingActions(CartCountNotifier::instance(), MyDatabase::db(), CategoryProvider::instance())
{
}

SellingActions::SellingActions(CartCountNotifier& cart, MyDatabase& database, CategoryProvider& prices,
                               QObject* parent)
    : QObject(parent)
    , m_cart(cart)
    , m_database(database)
    , m_prices(prices)
{
}

void SellingActions::showScanFailure()
{
    MessageBar::instance().showError(QString::fromLatin1(kScanFailure));
}

void SellingActions::readQr()
{
    // Without a dashboard to host the scan there is no scanner to open.
    if (!isSignalConnected(QMetaMethod::fromSignal(&SellingActions::scanRequested))) {
        qCWarning(lcSelling) << "No screen hosts the barcode scan";
        showScanFailure();
        return;
    }
    emit scanRequested();
}

void SellingActions::onScanned(const QString& code)
{
    addScanned(code);
}

QFuture<SellingActions::ScanOutcome> SellingActions::addScanned(const QString& code)
{
    // Compared before trimming, so only the exact text is a cancel; with a blank before it, it
    // goes on as an ordinary barcode.
    if (code == QLatin1String(kCancelled))
        return QtFuture::makeReadyFuture(ScanOutcome::Cancelled);
    // A keyboard scanner may bring blanks around the code; the code itself must match exactly.
    const QString barcode = code.trimmed();
    if (barcode.isEmpty()) {
        showScanFailure();
        return QtFuture::makeReadyFuture(ScanOutcome::Failed);
    }
    return addBarcode(barcode, true);
}

void SellingActions::onBarcodeTyped(const QString& text)
{
    addTypedBarcode(text);
}

QFuture<SellingActions::ScanOutcome> SellingActions::addTypedBarcode(const QString& text)
{
    const QString barcode = text.trimmed();
    // Blank typed text is no error, unlike a blank scan, so it ends quietly as Unknown.
    if (barcode.isEmpty())
        return QtFuture::makeReadyFuture(ScanOutcome::Unknown);
    return addBarcode(barcode, false);
}

QFuture<SellingActions::ScanOutcome> SellingActions::addBarcode(const QString& barcode, bool sayUnknown)
{
    // A label with a wrong check digit also takes the label path, where a product that has the
    // whole code as its barcode is still found.
    const scale::Reading label = scale::read(barcode.toStdString(), shopScaleRules());
    if (label.outcome != scale::Outcome::NotALabel)
        return addScaleLabel(barcode, label, sayUnknown);
    return m_database.getProductFromBarcode(barcode.toStdString())
        .then(this,
              [this](Product product) {
                  const ProductRef line = std::make_shared<Product>(std::move(product));
                  // The product is priced before it enters the cart, through the same shared
                  // object that becomes the cart line.
                  m_prices.filterPriceList({line});
                  if (m_cart.addToCart(line, true))
                      return ScanOutcome::Added;
                  // A refusal by the cart is returned as Failed without a message from here; the
                  // failure message below is for exceptions.
                  return ScanOutcome::Failed;
              })
        .onFailed(this,
                  [barcode, sayUnknown](const RecordNotFound&) {
                      if (sayUnknown) {
                          qCInfo(lcSelling) << "Scanned barcode not in the catalogue:" << barcode;
                          MessageBar::instance().showError(translate(QStringLiteral("barcodeNotInCatalogue")));
                      }
                      return ScanOutcome::Unknown;
                  })
        .onFailed(this, [barcode] {
            // This handler takes every exception, so it must stay after the one for
            // RecordNotFound; placed first, it would report an unknown code as a scan failure.
            qCInfo(lcSelling) << "Scanned barcode not added:" << barcode;
            showScanFailure();
            return ScanOutcome::Failed;
        });
}

void SellingActions::setBusy(bool busy)
{
    if (busy == m_busy)
        return;
    m_busy = busy;
    emit busyChanged();
}

void SellingActions::startCashClosing()
{
    // A second request while the figures are being fetched is dropped here; openCashClosing itself
    // does not test the flag.
    if (!m_busy)
        openCashClosing(MySharedPref().getConfigId());
}

QCoro::Task<bool> SellingActions::openCashClosing(std::int64_t configId)
{
    // The object may be destroyed while the coroutine waits. The guarded pointer turns null then,
    // and the check after the wait returns before any member is touched.
    QPointer<SellingActions> self(this);
    setBusy(true);
    const std::optional<CashClose> figures = co_await getCashCloseData(configId);
    if (!self)
        co_return false;
    // Cleared before the figures are tested, so a fetch that gave nothing does not leave the page
    // busy.
    setBusy(false);
    if (!figures)
        co_return false;
    const QVariantMap properties{{QStringLiteral("cashClose"), QVariant::fromValue(*figures)}};
    co_return Navigator::instance().push(Pages::ClosingBalance, properties) != nullptr;
}

void SellingActions::holdCart()
{
    // The hold buttons show only with lines; an empty cart is never stored as a held one.
    if (m_cart.count() == 0) {
        MessageBar::instance().showError(translate(QStringLiteral("emptyCart")));
        return;
    }
    if (!m_cart.hasCustomer()) {
        MessageBar::instance().showError(translate(QStringLiteral("pleaseSelectCustomer")));
        return;
    }
    // Nothing is stored yet: the cart stays as it is until the host calls confirmHold.
    emit holdRequested();
}

void SellingActions::confirmHold()
{
    hold(QDateTime::currentDateTime());
    HoldCartProvider::instance().fetchCartProductFromDatabase();
}

QFuture<std::int64_t> SellingActions::hold(const QDateTime& now)
{
    // The cart is emptied only once the held cart is stored: a failed write keeps every line.
    return heldcart::store(m_database, m_cart.products(), m_cart.customer(), now)
        .then(this,
              [this](std::int64_t rowId) {
                  // Runs only when the store succeeded; an exception skips this step and goes to
                  // the handler below, which leaves the lines in place.
                  m_cart.removeList();
                  return rowId;
              })
        .onFailed(this, [](const std::exception& error) {
            qCWarning(lcSelling).noquote() << "The cart was not held:" << error.what();
            MessageBar::instance().showError(translate(QStringLiteral("holdCartNotStored")));
            return std::int64_t(0);
        });
}

void SellingActions::chooseCustomer()
{
    cartnavigation::chooseCustomer(m_cart);
}

void SellingActions::openPayment()
{
    cartnavigation::openPayment(m_cart);
}
