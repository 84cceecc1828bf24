#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "models/cart/cart_keypad.h"
#include "screens/cart/cart_line_model.h"

class CartCountNotifier;

// The cart page: which line the keypad edits (the last line added, or the last one tapped), the
// keypad's mode and first-key flags (one keypad per page), the form the page takes, its sizes, the texts of the total and the buttons, and where the
// customer and payment buttons lead. Every edit is published and saved through the cart.
class CartPageState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(CartLineModel* lines READ lines CONSTANT)
    Q_PROPERTY(int selectedIndex READ selectedIndex WRITE selectLine NOTIFY selectedIndexChanged)
    Q_PROPERTY(int mode READ mode WRITE setActionValue NOTIFY modeChanged)
    Q_PROPERTY(bool busy READ busy WRITE setBusy NOTIFY busyChanged)

    // The window the page is drawn in; the form and every size follow from it.
    Q_PROPERTY(double windowWidth READ windowWidth WRITE setWindowWidth NOTIFY sizeChanged)
    Q_PROPERTY(double windowHeight READ windowHeight WRITE setWindowHeight NOTIFY sizeChanged)
    Q_PROPERTY(bool tabletForm READ tabletForm NOTIFY sizeChanged)
    Q_PROPERTY(double cartWidth READ cartWidth NOTIFY sizeChanged)
    Q_PROPERTY(double keypadHeight READ keypadHeight NOTIFY sizeChanged)
    Q_PROPERTY(double sideButtonWidth READ sideButtonWidth NOTIFY sizeChanged)
    Q_PROPERTY(double sideButtonHeight READ sideButtonHeight NOTIFY sizeChanged)
    Q_PROPERTY(double numberKeyWidth READ numberKeyWidth NOTIFY sizeChanged)
    Q_PROPERTY(double actionKeyWidth READ actionKeyWidth NOTIFY sizeChanged)
    Q_PROPERTY(double keyHeight READ keyHeight NOTIFY sizeChanged)

    Q_PROPERTY(QString totalText READ totalText NOTIFY cartChanged)
    Q_PROPERTY(QString taxesText READ taxesText NOTIFY cartChanged)
    Q_PROPERTY(bool showTaxes READ showTaxes NOTIFY cartChanged)
    Q_PROPERTY(bool showScanIcon READ showScanIcon NOTIFY selectedIndexChanged)
    Q_PROPERTY(bool showHoldIcon READ showHoldIcon NOTIFY cartChanged)
    Q_PROPERTY(QString customerText READ customerText NOTIFY cartChanged)

public:
    // Over the application's cart.
    explicit CartPageState(QObject* parent = nullptr);
    // Over a cart of the caller's, for tests.
    explicit CartPageState(CartCountNotifier& cart, QObject* parent = nullptr);

    CartLineModel* lines() { return &m_lines; }
    int selectedIndex() const { return m_selected; }
    int mode() const { return static_cast<int>(m_keypad.mode()); }
    bool busy() const { return m_busy; }
    void setBusy(bool busy);

    double windowWidth() const { return m_width; }
    double windowHeight() const { return m_height; }
    void setWindowWidth(double width);
    void setWindowHeight(double height);
    Q_INVOKABLE bool isTablet() const;
    bool tabletForm() const { return m_tabletForm; }
    double cartWidth() const;
    double keypadHeight() const { return m_height / 3; }
    double sideButtonWidth() const { return cartWidth() / 4; }
    double sideButtonHeight() const { return m_height / 6; }
    double numberKeyWidth() const { return cartWidth() / 6; }
    double actionKeyWidth() const { return cartWidth() / 4; }
    double keyHeight() const { return m_height / 12; }

    QString totalText() const;
    QString taxesText() const;
    bool showTaxes() const;
    bool showScanIcon() const { return m_selected == 0; }
    bool showHoldIcon() const;
    QString customerText() const;

    // The selected line follows taps and new lines; it is not moved when lines go.
    Q_INVOKABLE void selectLine(int index);
    // A digit 0 to 9, or -1 for the point.
    Q_INVOKABLE void setKeyboardValue(int key);
    // 0 quantity, 1 price, 2 discount.
    Q_INVOKABLE void setActionValue(int mode);
    Q_INVOKABLE void onDelButtonClicked();

    // Opens the customer selection; whatever it hands back becomes the cart's customer.
    Q_INVOKABLE void selectCustomerFromList();
    // Refuses an empty cart or a missing customer with a message, otherwise opens the payment page.
    Q_INVOKABLE void onPaymentButtonClicked();

signals:
    void selectedIndexChanged();
    void modeChanged();
    void busyChanged();
    void sizeChanged();
    void cartChanged();

private:
    void applyEffect(cart::KeyEffect effect, const ProductRef& line);
    ProductRef selectedLine() const;
    void decideForm();

    CartCountNotifier& m_cart;
    CartLineModel m_lines;
    cart::Keypad m_keypad;
    int m_selected = 0;
    bool m_busy = false;
    double m_width = 0;
    double m_height = 0;
    bool m_portraitShown = false;
    bool m_tabletForm = false;
};
