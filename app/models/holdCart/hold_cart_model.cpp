#include "models/holdCart/hold_cart_model.h"

namespace {
constexpr const char* kHoldCart = "HoldCartModel";
} // namespace

HoldCartModel HoldCartModel::fromJson(const json::Json& object)
{
    json::requireObject(object, kHoldCart);
    HoldCartModel h;
    h.date = json::readText(object, kHoldCart, "date");
    h.customer = json::readObject<Customer>(object, kHoldCart, "customer");
    h.products = json::readList<Product>(object, kHoldCart, "products");
    return h;
}

json::Json HoldCartModel::toJson() const
{
    json::Json j = json::Json::object();
    j["date"] = json::write(date);
    j["customer"] = json::writeObject(customer);
    j["products"] = json::writeList(products);
    return j;
}
