#include "models/order/sale_figures.h"

namespace {
constexpr const char* kOrderModel = "OrderModel";
constexpr const char* kOrder = "Order";
constexpr const char* kLine = "Line";

SaleFigures::LineFigures lineFigures(const json::Json& object)
{
    json::requireObject(object, kLine);
    return {json::readText(object, kLine, "price_unit"), json::readInteger(object, kLine, "qty"),
            json::realValue(json::valueAt(object, "discountAmount"), kLine, "discountAmount")};
}
} // namespace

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
        sale.payments = json::readList<PaymentIds>(header, kOrder, "payment_method_id").value_or(std::vector<PaymentIds>());
        const auto lines = header.find("lines");
        if (lines != header.end() && !lines->is_null()) {
            json::checkArray(*lines, kOrder, "lines");
            sale.lines.reserve(lines->size());
            for (std::size_t i = 0; i < lines->size(); ++i) {
                try {
                    sale.lines.push_back(lineFigures((*lines)[i]));
                } catch (const json::RecordError& error) {
                    throw error.within(kOrder, "lines[" + std::to_string(i) + "]");
                }
            }
        }
    } catch (const json::RecordError& error) {
        throw error.within(kOrderModel, "orders[0]");
    }
    return sale;
}
