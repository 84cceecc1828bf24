/*
 * Lays out the upload body key by key instead of through field tables, since the JSON kind of each
 * value matters. toJson puts the payment and line arrays into one order object, then wraps that
 * with the shop and session ids. orderModelFromUploadBody goes the other way and yields the record
 * to be stored.
 */
#include "models/order/order_upload_body.h"

namespace {

// The server takes an integer 0, not 0.0, where nothing was typed or no discount applies.
json::Json realOrIntegerZero(const std::optional<double>& value)
{
    // The integer literal keeps the two cases apart: an empty value is written as 0, while a
    // present 0.0 stays a real number.
    return value ? json::Json(*value) : json::Json(0);
}

json::Json paymentEntries(const std::vector<OrderUploadBody::PaymentEntry>& payments)
{
    json::Json array = json::Json::array();
    for (const auto& payment : payments) {
        json::Json entry = json::Json::object();
        entry["amount"] = realOrIntegerZero(payment.amount);
        entry["payment_id"] = json::write(payment.payment_id);
        array.push_back(std::move(entry));
    }
    return array;
}

json::Json lineEntries(const std::vector<OrderUploadBody::LineEntry>& lines)
{
    json::Json array = json::Json::array();
    for (const auto& line : lines) {
        json::Json entry = json::Json::object();
        entry["display_name"] = json::write(line.display_name);
        entry["image_url"] = json::write(line.image_url);
        entry["product_id"] = json::write(line.product_id);
        entry["price_unit"] = line.price_unit;
        entry["price_subtotal"] = line.price_subtotal;
        entry["price_subtotal_incl"] = line.price_subtotal_incl;
        entry["qty"] = json::quantity(line.qty);
        entry["discount"] = realOrIntegerZero(line.discount);
        entry["discountAmount"] = line.discountAmount;
        entry["id"] = "0";
        array.push_back(std::move(entry));
    }
    return array;
}

} // namespace

json::Json OrderUploadBody::toJson() const
{
    // Built once and copied under both keys, so the two lists cannot differ. The trailing
    // underscore matters: a local named payments would hide the member it is built from.
    const json::Json payments_ = paymentEntries(payments);

    // The order of these assignments is the key order of the text sent, so moving one changes the
    // body.
    json::Json order = json::Json::object();
    order["payment_method_id"] = payments_;
    order["payment_ids"] = payments_;
    order["lines"] = lineEntries(lines);
    order["id"] = id;
    order["name"] = name;
    order["amount_paid"] = amount_paid;
    order["amount_total"] = amount_total;
    order["partner_id"] = json::write(partner_id);
    order["to_invoice"] = false;
    order["amount_return"] = amount_return;
    order["creation_date"] = creation_date;
    order["user_id"] = user_id;
    order["employee_id"] = json::write(employee_id);
    order["username"] = std::to_string(user_id);
    order["pricelistId"] = pricelistId.value_or(0);

    json::Json body = json::Json::object();
    body["config_id"] = std::to_string(config_id);
    body["session_id"] = session_id;
    // Gives [order], an array even though there is just one order. The local order is moved from
    // here and must not be read afterwards.
    body["orders"] = json::Json::array({std::move(order)});
    return body;
}

OrderModel orderModelFromUploadBody(const json::Json& body)
{
    return OrderModel::fromJson(body);
}
