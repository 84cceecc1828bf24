#include "models/payment/payment.h"

namespace {
constexpr const char* kPayment = "Payment";
constexpr const char* kPaymentResponse = "PaymentResponse";
} // namespace

Payment Payment::fromJson(const json::Json& object)
{
    json::requireObject(object, kPayment);
    Payment p;
    p.id = json::readInteger(object, kPayment, "id");
    p.name = json::readText(object, kPayment, "name");
    p.type = json::readText(object, kPayment, "type");
    p.amountTendered = json::readText(object, kPayment, "amountTendered");
    p.amountReturned = json::readText(object, kPayment, "amountReturned");
    return p;
}

json::Json Payment::toJson() const
{
    json::Json j = json::Json::object();
    j["id"] = json::write(id);
    j["name"] = json::write(name);
    j["type"] = json::write(type);
    j["amountTendered"] = json::write(amountTendered);
    j["amountReturned"] = json::write(amountReturned);
    return j;
}

PaymentResponse PaymentResponse::fromJson(const json::Json& object)
{
    json::requireObject(object, kPaymentResponse);
    PaymentResponse r;
    r.readBase(object, kPaymentResponse);
    r.payments = json::readList<Payment>(object, kPaymentResponse, "payments");
    return r;
}

json::Json PaymentResponse::toJson() const
{
    json::Json j = json::Json::object();
    writeBase(j);
    j["payments"] = json::writeList(payments);
    return j;
}
