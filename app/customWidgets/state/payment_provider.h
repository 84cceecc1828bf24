#pragma once

#include "models/payment/payment.h"
#include "state/app_wide.h"
#include "utils/money.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <string>
#include <vector>

class QQmlEngine;

// A payment method of the payment page; the ticked list refers to the same records.
using PaymentRef = std::shared_ptr<Payment>;

// The payment methods the cashier has ticked, in the order they were ticked, each carrying the amount
// typed for it and the change shown under it; and the change last computed for the first method.
class PaymentProvider : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    POS_APP_WIDE_OBJECT(PaymentProvider)

public:
    const std::vector<PaymentRef>& selectedPayments() const { return m_selected; }
    // The ticked methods as values, for the order.
    std::vector<Payment> selectedRecords() const;
    const std::string& changeText() const { return m_changeText; }
    bool isSelected(const PaymentRef& payment) const;

    void addPayment(const PaymentRef& payment);
    // Unticks the method and forgets what was typed for it.
    void deletePayment(const PaymentRef& payment);
    // A new amount text for `payment`, the method at `position` in the shop's list. Text that does not
    // read as a number (a lone "-" or ".") changes nothing until it does.
    void updateReturn(int position, const PaymentRef& payment, double total, const std::string& text);
    // Empty for empty text; otherwise the amount less the total, two decimals.
    static std::string getChangeAmount(const std::string& text, double total);
    // The typed amounts added in ticking order; empty text and exactly "0" count as nothing.
    money::Minor paidMinor() const;
    double getTotalAmountPaidByCustomer() const;
    // Empties the typed amounts of the ticked methods; the ticks stay.
    void clearAmounts();
    void removeSelectedList();

signals:
    void changed();

private:
    std::vector<PaymentRef> m_selected;
    std::string m_changeText = "0.00";
};
