#pragma once

#include <QDateTime>
#include <QFuture>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <cstdint>

#include <qcoro/qcorotask.h>

#include "models/cart/scale_label.h"
#include "state/app_wide.h"

class CartCountNotifier;
class CategoryProvider;
class MyDatabase;
class QQmlEngine;

// The selling actions that both the dashboard and the cart page offer: the barcode scan, the cash
// closing, holding the cart, the cart's customer and payment. The dashboard hosts the scan and hold
// dialogs (it answers scanRequested and holdRequested), so the cart page needs none of its screens.
class SellingActions : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // Set while the cash closing fetches its figures; the dashboard shows a progress indicator.
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    POS_APP_WIDE_OBJECT(SellingActions)

public:
    enum class ScanOutcome { Cancelled, Added, Unknown, Failed, WrongCheckDigit };
    Q_ENUM(ScanOutcome)

    // What a scanner gives when the cashier cancels it.
    static constexpr const char* kCancelled = "-1";
    static constexpr const char* kScanFailure = "Something went wrong, please try again after some time";

    // Actions on a cart, a store and price lists of the caller's, for tests; the application uses
    // instance().
    SellingActions(CartCountNotifier& cart, MyDatabase& database, CategoryProvider& prices,
                   QObject* parent = nullptr);

    bool busy() const { return m_busy; }

    // Starts one barcode scan; its result comes back through onScanned.
    Q_INVOKABLE void readQr();
    Q_INVOKABLE void onScanned(const QString& code);
    // Adds the product with barcode `code` to the cart, priced by the selected price list as the grid
    // prices it. A code no product has says so; other failures (an empty code, a store error) show
    // the scan failure message; a cancelled scan shows nothing. A scale label (the shop's rules,
    // AppSettings::scaleLabels) adds its weight, or the quantity its price buys, of the product with
    // the label's code as barcode or reference, unless a product has the whole label as barcode;
    // an unknown code, a wrong check digit and a product not sold by weight are each said.
    QFuture<ScanOutcome> addScanned(const QString& code);
    // Enter in the search field: a text that is exactly a product's barcode adds the product as a
    // scan does. Any other text is only a search, so nothing is said (Unknown).
    QFuture<ScanOutcome> addTypedBarcode(const QString& text);
    Q_INVOKABLE void onBarcodeTyped(const QString& text);

    // The "close" action: fetches the session's cash figures and opens the closing screen with them.
    Q_INVOKABLE void startCashClosing();
    // Result: whether the closing screen opened. The busy flag is cleared however the request ends.
    QCoro::Task<bool> openCashClosing(std::int64_t configId);

    // Asks to hold the cart: refused with a message while the cart is empty or has no customer.
    Q_INVOKABLE void holdCart();
    // The cashier confirmed: the cart is stored as a held cart and, once stored, emptied. A store that
    // fails keeps the cart as it was and says so.
    Q_INVOKABLE void confirmHold();
    // Result: the held cart's row id, 0 when it was not stored.
    QFuture<std::int64_t> hold(const QDateTime& now);

    // The cart's customer and payment, for the keys of a screen that shows no cart.
    Q_INVOKABLE void chooseCustomer();
    Q_INVOKABLE void openPayment();

signals:
    void busyChanged();
    // The host opens its scan dialog and hands the result to onScanned.
    void scanRequested();
    // The host asks the cashier whether to hold the cart and calls confirmHold on "yes".
    void holdRequested();

private:
    static void showScanFailure();
    void setBusy(bool busy);
    QFuture<ScanOutcome> addBarcode(const QString& barcode, bool sayUnknown);
    // In scale_label_scan.cpp.
    QFuture<ScanOutcome> addScaleLabel(const QString& barcode, const scale::Reading& label, bool sayUnknown);
    static const std::vector<scale::Rule>& shopScaleRules();

    CartCountNotifier& m_cart;
    MyDatabase& m_database;
    CategoryProvider& m_prices;
    bool m_busy = false;
};
