/*
 * Adds up a session's stored orders into the figures of its report. Line amounts, totals and
 * payments are rounded to minor units before they are added; net, taxes, expected cash and the
 * difference are then worked out from whole numbers. Payments gather in an Intake by method id,
 * and only after the last order are the methods listed and the cash among them summed.
 */
#include "screens/report/session_report.h"

#include <algorithm>
#include <map>

#include "screens/report/report_money.h"
#include "utils/numbers.h"

namespace {

QString text(const std::optional<std::string>& value)
{
    return QString::fromStdString(value.value_or(std::string()));
}

// Each method's net intake: what was tendered, less the change, which goes back in cash (or out of the
// last payment when no cash was tendered).
struct Intake {
    std::vector<std::int64_t> order; // method ids in the order first met
    std::map<std::int64_t, std::int64_t> amounts;

    void add(std::int64_t method, std::int64_t amount)
    {
        // The emplace succeeds only for a new id, so `order` holds each id once.
        if (amounts.emplace(method, 0).second)
            order.push_back(method);
        amounts[method] += amount;
    }
};

const Payment* methodOf(const std::vector<Payment>& methods, std::int64_t id)
{
    const Payment* found = nullptr;
    for (const Payment& method : methods)
        if (method.id == id)
            found = &method; // the last one wins, as on the receipt
    return found;
}

bool isCash(const std::vector<Payment>& methods, std::int64_t id)
{
    const Payment* method = methodOf(methods, id);
    return method && method->type == "cash";
}

void addPayments(Intake& intake, const SaleFigures& sale, const std::vector<Payment>& methods)
{
    const auto& payments = sale.payments;
    // Also keeps payments.back() below from being called on an empty list.
    if (payments.empty())
        return;
    std::optional<std::int64_t> changeFrom;
    for (const PaymentIds& payment : payments) {
        const std::int64_t id = payment.payment_id.value_or(0);
        intake.add(id, reportmoney::minor(payment.amount.value_or(0.0)));
        // The first cash payment bears the change, even when more cash payments follow.
        if (!changeFrom && isCash(methods, id))
            changeFrom = id;
    }
    // With two decimals, a sale of 12.50 paid with 20.00 in cash and 7.50 change adds 2000 and
    // then -750, which leaves 1250 for cash.
    const std::int64_t change = reportmoney::minor(sale.amount_return.value_or(0.0));
    if (change > 0)
        intake.add(changeFrom.value_or(payments.back().payment_id.value_or(0)), -change);
}

QString cashierName(const std::string& userId, const ReportInputs& inputs)
{
    // The agent is tried first, then the stored users; an id found in neither is shown as it is.
    if (userId == std::to_string(inputs.agentId))
        return inputs.agentName;
    for (const User& user : inputs.users)
        if (user.id && std::to_string(*user.id) == userId)
            return text(user.name);
    return QString::fromStdString(userId);
}

} // namespace

SessionReport buildSessionReport(const ReportInputs& inputs)
{
    SessionReport report;
    report.shop = inputs.shop;
    report.session = inputs.session;
    report.openedAt = inputs.openedAt;
    report.closedAt = inputs.closedAt;

    Intake intake;
    for (const SessionOrder& stored : inputs.orders) {
        ++report.orders;
        if (stored.status != "sync")
            ++report.notUploaded;
        const SaleFigures& sale = stored.sale;
        // An order without a header has been counted above but adds no amounts and no cashier.
        if (!sale.hasHeader)
            continue;
        for (const SaleFigures::LineFigures& line : sale.lines) {
            report.gross += reportmoney::minor(numbers::num(line.price_unit) * double(line.qty.value_or(0)));
            report.discounts += reportmoney::minor(line.discountAmount.value_or(0.0));
        }
        report.total += reportmoney::minor(numbers::num(sale.amount_total));
        addPayments(intake, sale, inputs.methods);
        const QString cashier = cashierName(sale.username.value_or(std::string()), inputs);
        if (!cashier.isEmpty() && !report.cashiers.contains(cashier))
            report.cashiers << cashier;
    }
    if (report.cashiers.isEmpty() && !inputs.agentName.isEmpty())
        report.cashiers << inputs.agentName;
    report.net = report.gross - report.discounts;
    // Taxes are what remains, not a figure read from the orders: gross 1000 less discounts 100 is
    // net 900, and a total of 1080 leaves 180.
    report.taxes = report.total - report.net;

    // Stored methods in table order, then any the table no longer has.
    std::vector<std::int64_t> listed;
    // Takes only methods that had payments in this session, and an id stored twice only once.
    for (const Payment& method : inputs.methods)
        if (method.id && intake.amounts.count(*method.id) &&
            std::find(listed.begin(), listed.end(), *method.id) == listed.end())
            listed.push_back(*method.id);
    for (std::int64_t id : intake.order)
        if (std::find(listed.begin(), listed.end(), id) == listed.end())
            listed.push_back(id);
    for (std::int64_t id : listed) {
        // An id without a stored method, say 7, is listed as "#7" and stays out of the cash sum,
        // since its type is not known.
        const Payment* method = methodOf(inputs.methods, id);
        const std::int64_t amount = intake.amounts[id];
        report.methods.push_back({method ? text(method->name) : QStringLiteral("#%1").arg(id), amount});
        if (isCash(inputs.methods, id))
            report.cashPayments += amount;
    }

    const auto& cash = inputs.cashClose.default_cash_details;
    report.openingCash = reportmoney::minor(cash ? cash->opening.value_or(0.0) : 0.0);
    report.expectedCash = report.openingCash + report.cashPayments;
    report.counted = reportmoney::minor(inputs.counted);
    // Negative when cash is missing: opening 5000 and cash payments 1250 make 6250 expected, so
    // 6200 counted gives -50.
    report.difference = report.counted - report.expectedCash;
    report.openingNotes = text(inputs.cashClose.opening_notes);
    report.closingNotes = inputs.closingNotes;
    return report;
}
