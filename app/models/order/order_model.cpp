/*
 * Lists the JSON keys of a stored order, from the outer model through the order header down to its
 * lines and payments, plus the database row that carries the order's text. The same tables read
 * back the body of a first upload, so a key they do not name, such as to_invoice or employee_id,
 * has no member to land in.
 */
#include "models/order/order_model.h"

#include "models/common/record_fields.h"

namespace {

constexpr json::Field<PaymentIds> kPaymentIdsFields[] = {
    {"amount", &PaymentIds::amount},
    {"payment_id", &PaymentIds::payment_id},
};

// qty has its own field kind because a quantity may be whole or decimal, although the member is a
// double either way.
constexpr json::Field<Line> kLineFields[] = {
    {"display_name", &Line::display_name},
    {"image_url", &Line::image_url},
    {"product_id", &Line::product_id},
    {"price_unit", &Line::price_unit},
    {"price_subtotal", &Line::price_subtotal},
    {"price_subtotal_incl", &Line::price_subtotal_incl},
    json::quantityField<&Line::qty>("qty"),
    {"discount", &Line::discount},
    {"discountAmount", &Line::discountAmount},
    {"id", &Line::id},
};

// A first upload fills both payment lists with the same entries. The amounts differ in kind:
// amount_total is text while amount_paid and amount_return are numbers, matching what
// OrderUploadBody::toJson writes.
constexpr json::Field<Order> kOrderFields[] = {
    json::listField<&Order::payment_ids>("payment_ids"),
    json::listField<&Order::payment_method_id>("payment_method_id"),
    {"paymentName", &Order::paymentName},
    {"username", &Order::username},
    json::listField<&Order::lines>("lines"),
    {"id", &Order::id},
    {"name", &Order::name},
    {"amount_paid", &Order::amount_paid},
    {"amount_total", &Order::amount_total},
    {"partner_id", &Order::partner_id},
    {"creation_date", &Order::creation_date},
    {"amount_return", &Order::amount_return},
    {"config_id", &Order::config_id},
};

// config_id is text because the upload body writes the shop id in decimal digits: shop 7 is kept
// as "7".
constexpr json::Field<OrderModel> kOrderModelFields[] = {
    {"config_id", &OrderModel::config_id},          {"session_id", &OrderModel::session_id},
    json::listField<&OrderModel::orders>("orders"), json::objectField<&OrderModel::customer>("customer"),
    {"sync_status", &OrderModel::sync_status},
};

// content holds the order's JSON as one text, so reading a row does not parse the order inside it.
constexpr json::Field<OrderData> kOrderDataFields[] = {
    {"id", &OrderData::id},
    {"name", &OrderData::name},
    {"creation_date", &OrderData::creation_date},
    {"status", &OrderData::status},
    {"content", &OrderData::content},
};

} // namespace

constinit const json::Table<PaymentIds> PaymentIds::table = {"PaymentIds", kPaymentIdsFields};
constinit const json::Table<Line> Line::table = {"Line", kLineFields};
constinit const json::Table<Order> Order::table = {"Order", kOrderFields};
constinit const json::Table<OrderModel> OrderModel::table = {"OrderModel", kOrderModelFields};
constinit const json::Table<OrderData> OrderData::table = {"OrderData", kOrderDataFields};
