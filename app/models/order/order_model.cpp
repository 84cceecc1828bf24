#include "models/order/order_model.h"

namespace {
constexpr const char* kPaymentIds = "PaymentIds";
constexpr const char* kLine = "Line";
constexpr const char* kOrder = "Order";
constexpr const char* kOrderModel = "OrderModel";
constexpr const char* kOrderData = "OrderData";
} // namespace

PaymentIds PaymentIds::fromJson(const json::Json& object)
{
    json::requireObject(object, kPaymentIds);
    PaymentIds p;
    p.amount = json::readReal(object, kPaymentIds, "amount");
    p.payment_id = json::readInteger(object, kPaymentIds, "payment_id");
    return p;
}

json::Json PaymentIds::toJson() const
{
    json::Json j = json::Json::object();
    j["amount"] = json::write(amount);
    j["payment_id"] = json::write(payment_id);
    return j;
}

Line Line::fromJson(const json::Json& object)
{
    json::requireObject(object, kLine);
    Line l;
    l.display_name = json::readText(object, kLine, "display_name");
    l.image_url = json::readText(object, kLine, "image_url");
    l.product_id = json::readInteger(object, kLine, "product_id");
    l.price_unit = json::readText(object, kLine, "price_unit");
    l.price_subtotal = json::readReal(object, kLine, "price_subtotal");
    l.price_subtotal_incl = json::readReal(object, kLine, "price_subtotal_incl");
    l.qty = json::readInteger(object, kLine, "qty");
    l.discount = json::readReal(object, kLine, "discount");
    l.discountAmount = json::readReal(object, kLine, "discountAmount");
    l.id = json::readText(object, kLine, "id");
    return l;
}

json::Json Line::toJson() const
{
    json::Json j = json::Json::object();
    j["display_name"] = json::write(display_name);
    j["image_url"] = json::write(image_url);
    j["product_id"] = json::write(product_id);
    j["price_unit"] = json::write(price_unit);
    j["price_subtotal"] = json::write(price_subtotal);
    j["price_subtotal_incl"] = json::write(price_subtotal_incl);
    j["qty"] = json::write(qty);
    j["discount"] = json::write(discount);
    j["discountAmount"] = json::write(discountAmount);
    j["id"] = json::write(id);
    return j;
}

Order Order::fromJson(const json::Json& object)
{
    json::requireObject(object, kOrder);
    Order o;
    o.payment_ids = json::readList<PaymentIds>(object, kOrder, "payment_ids");
    o.payment_method_id = json::readList<PaymentIds>(object, kOrder, "payment_method_id");
    o.paymentName = json::readText(object, kOrder, "paymentName");
    o.username = json::readText(object, kOrder, "username");
    o.lines = json::readList<Line>(object, kOrder, "lines");
    o.id = json::readText(object, kOrder, "id");
    o.name = json::readText(object, kOrder, "name");
    o.amount_paid = json::readReal(object, kOrder, "amount_paid");
    o.amount_total = json::readText(object, kOrder, "amount_total");
    o.partner_id = json::readAny(object, kOrder, "partner_id");
    o.creation_date = json::readText(object, kOrder, "creation_date");
    o.amount_return = json::readReal(object, kOrder, "amount_return");
    o.config_id = json::readText(object, kOrder, "config_id");
    return o;
}

json::Json Order::toJson() const
{
    json::Json j = json::Json::object();
    j["payment_ids"] = json::writeList(payment_ids);
    j["payment_method_id"] = json::writeList(payment_method_id);
    j["paymentName"] = json::write(paymentName);
    j["username"] = json::write(username);
    j["lines"] = json::writeList(lines);
    j["id"] = json::write(id);
    j["name"] = json::write(name);
    j["amount_paid"] = json::write(amount_paid);
    j["amount_total"] = json::write(amount_total);
    j["partner_id"] = partner_id;
    j["creation_date"] = json::write(creation_date);
    j["amount_return"] = json::write(amount_return);
    j["config_id"] = json::write(config_id);
    return j;
}

OrderModel OrderModel::fromJson(const json::Json& object)
{
    json::requireObject(object, kOrderModel);
    OrderModel m;
    m.config_id = json::readText(object, kOrderModel, "config_id");
    m.session_id = json::readInteger(object, kOrderModel, "session_id");
    m.orders = json::readList<Order>(object, kOrderModel, "orders");
    m.customer = json::readObject<Customer>(object, kOrderModel, "customer");
    m.sync_status = json::readText(object, kOrderModel, "sync_status");
    return m;
}

json::Json OrderModel::toJson() const
{
    json::Json j = json::Json::object();
    j["config_id"] = json::write(config_id);
    j["session_id"] = json::write(session_id);
    j["orders"] = json::writeList(orders);
    j["customer"] = json::writeObject(customer);
    j["sync_status"] = json::write(sync_status);
    return j;
}

OrderData OrderData::fromJson(const json::Json& object)
{
    json::requireObject(object, kOrderData);
    OrderData d;
    d.id = json::readInteger(object, kOrderData, "id");
    d.name = json::readText(object, kOrderData, "name");
    d.creation_date = json::readInteger(object, kOrderData, "creation_date");
    d.status = json::readText(object, kOrderData, "status");
    d.content = json::readText(object, kOrderData, "content");
    return d;
}

json::Json OrderData::toJson() const
{
    json::Json j = json::Json::object();
    j["id"] = json::write(id);
    j["name"] = json::write(name);
    j["creation_date"] = json::write(creation_date);
    j["status"] = json::write(status);
    j["content"] = json::write(content);
    return j;
}
