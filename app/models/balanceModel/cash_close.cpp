#include "models/balanceModel/cash_close.h"

namespace {

// A JSON object of payment inputs, read in the reply's key order.
std::optional<std::vector<std::pair<std::string, PaymentInput>>> readPaymentInputs(const json::Json& object,
                                                                                   const char* record)
{
    constexpr const char* key = "payment_input";
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return std::nullopt;
    if (!it->is_object())
        throw json::RecordError(record, key, "expected object, got " + std::string(it->type_name()));
    std::vector<std::pair<std::string, PaymentInput>> inputs;
    inputs.reserve(it->size());
    for (const auto& [name, value] : it->items()) {
        try {
            inputs.emplace_back(name, PaymentInput::fromJson(value));
        } catch (const json::RecordError& error) {
            throw error.within(record, std::string(key) + "." + name);
        }
    }
    return inputs;
}

json::Json writePaymentInputs(const std::optional<std::vector<std::pair<std::string, PaymentInput>>>& inputs)
{
    if (!inputs)
        return nullptr;
    json::Json object = json::Json::object();
    for (const auto& [name, input] : *inputs)
        object[name] = input.toJson();
    return object;
}

} // namespace

OrdersDetails OrdersDetails::fromJson(const json::Json& object)
{
    constexpr const char* record = "OrdersDetails";
    json::requireObject(object, record);
    OrdersDetails details;
    details.quantity = json::readInteger(object, record, "quantity");
    details.amount = json::readReal(object, record, "amount");
    return details;
}

json::Json OrdersDetails::toJson() const
{
    json::Json object = json::Json::object();
    object["quantity"] = json::write(quantity);
    object["amount"] = json::write(amount);
    return object;
}

DefaultCashDetails DefaultCashDetails::fromJson(const json::Json& object)
{
    constexpr const char* record = "DefaultCashDetails";
    json::requireObject(object, record);
    DefaultCashDetails details;
    details.name = json::readText(object, record, "name");
    details.amount = json::readReal(object, record, "amount");
    details.opening = json::readReal(object, record, "opening");
    details.payment_amount = json::readReal(object, record, "payment_amount");
    details.moves = json::readAny(object, record, "moves");
    if (!details.moves.is_null())
        json::checkArray(details.moves, record, "moves");
    details.id = json::readInteger(object, record, "id");
    return details;
}

json::Json DefaultCashDetails::toJson() const
{
    json::Json object = json::Json::object();
    object["name"] = json::write(name);
    object["amount"] = json::write(amount);
    object["opening"] = json::write(opening);
    object["payment_amount"] = json::write(payment_amount);
    object["moves"] = moves;
    object["id"] = json::write(id);
    return object;
}

PaymentInput PaymentInput::fromJson(const json::Json& object)
{
    constexpr const char* record = "PaymentInput";
    json::requireObject(object, record);
    PaymentInput input;
    input.counted = json::readReal(object, record, "counted");
    input.difference = json::readReal(object, record, "difference");
    input.number = json::readInteger(object, record, "number");
    input.available_coins = json::readList<AvailableCoin>(object, record, "available_coins");
    return input;
}

json::Json PaymentInput::toJson() const
{
    json::Json object = json::Json::object();
    object["counted"] = json::write(counted);
    object["difference"] = json::write(difference);
    object["number"] = json::write(number);
    object["available_coins"] = json::writeList(available_coins);
    return object;
}

OtherPaymentMethod OtherPaymentMethod::fromJson(const json::Json& object)
{
    constexpr const char* record = "OtherPaymentMethod";
    json::requireObject(object, record);
    OtherPaymentMethod method;
    method.name = json::readText(object, record, "name");
    method.amount = json::readReal(object, record, "amount");
    method.number = json::readInteger(object, record, "number");
    method.id = json::readInteger(object, record, "id");
    method.type = json::readText(object, record, "type");
    return method;
}

json::Json OtherPaymentMethod::toJson() const
{
    json::Json object = json::Json::object();
    object["name"] = json::write(name);
    object["amount"] = json::write(amount);
    object["number"] = json::write(number);
    object["id"] = json::write(id);
    object["type"] = json::write(type);
    return object;
}

CashClose CashClose::fromJson(const json::Json& object)
{
    constexpr const char* record = "CashClose";
    json::requireObject(object, record);
    CashClose cash;
    cash.readLogin(object, record);
    cash.payment_input = readPaymentInputs(object, record);
    cash.orders_details = json::readObject<OrdersDetails>(object, record, "orders_details");
    cash.payments_amount = json::readReal(object, record, "payments_amount");
    cash.pay_later_amount = json::readReal(object, record, "pay_later_amount");
    cash.opening_notes = json::readText(object, record, "opening_notes");
    cash.default_cash_details = json::readObject<DefaultCashDetails>(object, record, "default_cash_details");
    cash.other_payment_methods = json::readList<OtherPaymentMethod>(object, record, "other_payment_methods");
    cash.is_manager = json::readBool(object, record, "is_manager");
    cash.amount_authorized_diff = json::readAny(object, record, "amount_authorized_diff");
    return cash;
}

json::Json CashClose::toJson() const
{
    json::Json object = json::Json::object();
    writeLogin(object);
    object["payment_input"] = writePaymentInputs(payment_input);
    object["orders_details"] = json::writeObject(orders_details);
    object["payments_amount"] = json::write(payments_amount);
    object["pay_later_amount"] = json::write(pay_later_amount);
    object["opening_notes"] = json::write(opening_notes);
    object["default_cash_details"] = json::writeObject(default_cash_details);
    object["other_payment_methods"] = json::writeList(other_payment_methods);
    object["is_manager"] = json::write(is_manager);
    object["amount_authorized_diff"] = amount_authorized_diff;
    return object;
}
