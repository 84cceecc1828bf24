/*
 * Maps the keys of a payment method, and of the reply that lists such methods, to members. Both
 * amounts are text: what was typed is kept as it stands until orderbuild::tenderedAmount turns it
 * into money.
 */
#include "models/payment/payment.h"

#include "models/common/record_fields.h"

namespace {
constexpr const char* kPayment = "Payment";
constexpr const char* kPaymentResponse = "PaymentResponse";

constexpr json::Field<Payment> kPaymentFields[] = {
    {"id", &Payment::id},
    {"name", &Payment::name},
    {"type", &Payment::type},
    {"amountTendered", &Payment::amountTendered},
    {"amountReturned", &Payment::amountReturned},
};

constexpr json::Field<PaymentResponse> kPaymentResponseFields[] = {
    json::listField<&PaymentResponse::payments>("payments"),
};
} // namespace

constinit const json::Table<Payment> Payment::table = {kPayment, kPaymentFields};
constinit const json::Table<PaymentResponse> PaymentResponse::table = {kPaymentResponse, kPaymentResponseFields};
