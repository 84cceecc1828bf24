/*
 * Keeps the ticked payment methods as shared records and writes the typed amounts straight into
 * them, so every holder of a record sees the same text. Typing goes through updateReturn, which
 * checks the text with amountIn, works out the change and stores both. The sum paid is not kept
 * but computed from copies of the records at each call.
 */
#include "state/payment_provider.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "models/order/order_builder.h"
#include "utils/numbers.h"

namespace {

// A signed decimal number ("-12.5", "12.", ".5"), at most twelve digits before the point: far above
// any sale, and never near where a double stops counting in cents. Anything else is not an amount.
std::optional<double> amountIn(const std::string& text)
{
    std::size_t at = text.starts_with('-') ? 1 : 0;
    std::size_t whole = 0, fraction = 0;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])))
        ++at, ++whole;
    if (at < text.size() && text[at] == '.')
        ++at;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])))
        ++at, ++fraction;
    // Leftover characters reject the text, so "1e5" stops at the "e" and fails, while "12." passes
    // with two whole digits and "-" fails with none.
    if (at != text.size() || whole + fraction == 0 || whole > 12)
        return std::nullopt;
    return numbers::num(text);
}

} // namespace

PaymentProvider::PaymentProvider() = default;

std::vector<Payment> PaymentProvider::selectedRecords() const
{
    std::vector<Payment> records;
    records.reserve(m_selected.size());
    for (const PaymentRef& payment : m_selected)
        records.push_back(*payment);
    return records;
}

bool PaymentProvider::isSelected(const PaymentRef& payment) const
{
    // Compares pointers, not contents: two records with equal fields count as different methods.
    return std::find(m_selected.begin(), m_selected.end(), payment) != m_selected.end();
}

void PaymentProvider::addPayment(const PaymentRef& payment)
{
    if (!payment || isSelected(payment))
        return;
    m_selected.push_back(payment);
    emit changed();
}

void PaymentProvider::deletePayment(const PaymentRef& payment)
{
    if (!payment)
        return;
    payment->amountReturned = std::string();
    payment->amountTendered = std::string();
    std::erase(m_selected, payment);
    emit changed();
}

void PaymentProvider::updateReturn(int position, const PaymentRef& payment, double total,
                                   const std::string& text)
{
    if (!payment || (!text.empty() && !amountIn(text)))
        return;
    // With a total of 100.00, "120" at position 0 gives "20.00", which m_changeText keeps.
    // Elsewhere "30" gives "30.00", and empty text falls back to that "20.00", or to "0.00" when
    // m_changeText is itself empty.
    if (position == 0) {
        const std::string change = getChangeAmount(text, total);
        payment->amountReturned = change;
        m_changeText = change;
    } else {
        const double value = amountIn(text).value_or(amountIn(m_changeText).value_or(0.0));
        payment->amountReturned = numbers::twoDecimals(value);
    }
    payment->amountTendered = text;
    emit changed();
}

std::string PaymentProvider::getChangeAmount(const std::string& text, double total)
{
    if (text.empty())
        return {};
    return numbers::twoDecimals(numbers::num(text) - total);
}

money::Minor PaymentProvider::paidMinor() const
{
    return orderbuild::amountPaid(selectedRecords(), money::runDecimals());
}

double PaymentProvider::getTotalAmountPaidByCustomer() const
{
    return money::toDouble(paidMinor(), money::runDecimals());
}

void PaymentProvider::clearAmounts()
{
    for (const PaymentRef& payment : m_selected) {
        payment->amountTendered = std::string();
        payment->amountReturned = std::string();
    }
    emit changed();
}

void PaymentProvider::removeSelectedList()
{
    // Drops only the references; unlike deletePayment, the amounts typed into the records stay.
    m_selected.clear();
    emit changed();
}
