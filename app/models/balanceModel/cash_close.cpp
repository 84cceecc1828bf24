/*
 * Binds the members of the cash-close reply and its nested records to their JSON keys, one
 * constexpr field list per record, and defines the static table that each record declares. Plain
 * members are bound by pointer, and nested records, lists and raw arrays go through the field
 * helpers. The payment inputs are keyed by names that only the reply knows, so they have a reader
 * and a writer of their own, which must stay each other's mirror.
 */
#include "models/balanceModel/cash_close.h"

#include "models/common/record_fields.h"

namespace {

// A JSON object of payment inputs, read in the reply's key order.
void readPaymentInputs(CashClose& cash, const json::Json& value, std::string_view record, const char* key)
{
    // Null clears the member, so a record that is read into again keeps no older inputs.
    if (value.is_null()) {
        cash.payment_input = std::nullopt;
        return;
    }
    if (!value.is_object())
        throw json::RecordError(std::string(record), key,
                                "expected object, got " + std::string(value.type_name()));
    // The inputs are collected aside and stored only at the end: when one entry throws,
    // cash.payment_input is still what it was.
    std::vector<std::pair<std::string, PaymentInput>> inputs;
    inputs.reserve(value.size());
    for (const auto& [name, input] : value.items()) {
        try {
            inputs.emplace_back(name, PaymentInput::fromJson(input));
        } catch (const json::RecordError& error) {
            // Adds the outer record and a path to the entry's own error: for an entry named "cash"
            // under the key "payment_input" the path is "payment_input.cash".
            throw error.within(record, std::string(key) + "." + name);
        }
    }
    cash.payment_input = std::move(inputs);
}

json::Json writePaymentInputs(const CashClose& cash)
{
    // No inputs are written as null and an empty list as an empty object, so the reader gets back
    // the same two cases.
    if (!cash.payment_input)
        return nullptr;
    json::Json object = json::Json::object();
    for (const auto& [name, input] : *cash.payment_input)
        object[name] = input.toJson();
    return object;
}

constexpr json::Field<OrdersDetails> kOrdersDetailsFields[] = {
    {"quantity", &OrdersDetails::quantity},
    {"amount", &OrdersDetails::amount},
};

constexpr json::Field<DefaultCashDetails> kCashDetailsFields[] = {
    {"name", &DefaultCashDetails::name},
    {"amount", &DefaultCashDetails::amount},
    {"opening", &DefaultCashDetails::opening},
    {"payment_amount", &DefaultCashDetails::payment_amount},
    json::arrayField<&DefaultCashDetails::moves>("moves"),
    {"id", &DefaultCashDetails::id},
};

constexpr json::Field<PaymentInput> kPaymentInputFields[] = {
    {"counted", &PaymentInput::counted},
    {"difference", &PaymentInput::difference},
    {"number", &PaymentInput::number},
    json::listField<&PaymentInput::available_coins>("available_coins"),
};

constexpr json::Field<OtherPaymentMethod> kOtherMethodFields[] = {
    {"name", &OtherPaymentMethod::name},     {"amount", &OtherPaymentMethod::amount},
    {"number", &OtherPaymentMethod::number}, {"id", &OtherPaymentMethod::id},
    {"type", &OtherPaymentMethod::type},
};

// payment_input has an empty member slot, because the two functions after it do the reading and
// writing.
constexpr json::Field<CashClose> kCashCloseFields[] = {
    {"payment_input", {}, readPaymentInputs, writePaymentInputs},
    json::objectField<&CashClose::orders_details>("orders_details"),
    {"payments_amount", &CashClose::payments_amount},
    {"pay_later_amount", &CashClose::pay_later_amount},
    {"opening_notes", &CashClose::opening_notes},
    json::objectField<&CashClose::default_cash_details>("default_cash_details"),
    json::listField<&CashClose::other_payment_methods>("other_payment_methods"),
    {"is_manager", &CashClose::is_manager},
    {"amount_authorized_diff", &CashClose::amount_authorized_diff},
};

} // namespace

// constinit requires the tables to be initialised at compile time, so other static initialisers
// can use them whatever the order of the source files.
constinit const json::Table<OrdersDetails> OrdersDetails::table = {"OrdersDetails", kOrdersDetailsFields};
constinit const json::Table<DefaultCashDetails> DefaultCashDetails::table = {"DefaultCashDetails",
                                                                             kCashDetailsFields};
constinit const json::Table<PaymentInput> PaymentInput::table = {"PaymentInput", kPaymentInputFields};
constinit const json::Table<OtherPaymentMethod> OtherPaymentMethod::table = {"OtherPaymentMethod",
                                                                             kOtherMethodFields};
constinit const json::Table<CashClose> CashClose::table = {"CashClose", kCashCloseFields};
