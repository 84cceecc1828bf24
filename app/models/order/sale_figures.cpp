/*
 * Picks a report's figures out of a stored order's JSON without building the full order model.
 * SaleFigures::fromJson checks the outer object, takes the first order as the header and reads its
 * payments and lines as lists, each line going through LineFigures::fromJson. With no first order
 * it returns early and hasHeader stays false.
 */
#include "models/order/sale_figures.h"

namespace {
constexpr const char* kOrderModel = "OrderModel";
constexpr const char* kOrder = "Order";
constexpr const char* kLine = "Line";
} // namespace

SaleFigures::LineFigures SaleFigures::LineFigures::fromJson(const json::Json& object)
{
    json::requireObject(object, kLine);
    return {json::readText(object, kLine, "price_unit"), json::realValue(json::valueAt(object, "qty"), kLine, "qty"),
            json::realValue(json::valueAt(object, "discountAmount"), kLine, "discountAmount")};
}

SaleFigures SaleFigures::fromJson(const json::Json& content)
{
    json::requireObject(content, kOrderModel);
    SaleFigures sale;
    const auto orders = content.find("orders");
    if (orders == content.end() || orders->is_null())
        return sale;
    json::checkArray(*orders, kOrderModel, "orders");
    if (orders->empty())
        return sale;
    const json::Json& header = orders->front();
    try {
        json::requireObject(header, kOrder);
        sale.hasHeader = true;
        sale.username = json::readText(header, kOrder, "username");
        sale.amount_total = json::readText(header, kOrder, "amount_total");
        sale.amount_return = json::realValue(json::valueAt(header, "amount_return"), kOrder, "amount_return");
        // An absent list becomes an empty one, so users of the figures can loop without a check.
        sale.payments =
            json::readList<PaymentIds>(header, kOrder, "payment_method_id").value_or(std::vector<PaymentIds>());
        sale.lines =
            json::readList<LineFigures>(header, kOrder, "lines").value_or(std::vector<LineFigures>());
    } catch (const json::RecordError& error) {
        // The readers above know only the header, so the outer record and the position orders[0]
        // are added to the error before it goes on.
        throw error.within(kOrderModel, "orders[0]");
    }
    return sale;
}
