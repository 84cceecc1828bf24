#include "models/splash/splash_response.h"

Country Country::fromJson(const json::Json& object)
{
    constexpr const char* record = "Country";
    json::requireObject(object, record);
    Country country;
    country.id = json::readInteger(object, record, "id");
    country.name = json::readText(object, record, "name");
    country.vat_label = json::readAny(object, record, "vat_label");
    return country;
}

json::Json Country::toJson() const
{
    json::Json object = json::Json::object();
    object["id"] = json::write(id);
    object["name"] = json::write(name);
    object["vat_label"] = vat_label;
    return object;
}

SplashResponse SplashResponse::fromJson(const json::Json& object)
{
    constexpr const char* record = "SplashResponse";
    json::requireObject(object, record);
    SplashResponse response;
    response.readBase(object, record);
    response.countries = json::readList<Country>(object, record, "countries");
    response.userst = json::readList<User>(object, record, "userst");
    response.order_prefix = json::readText(object, record, "order_prefix");
    response.syc_order_limit = json::readInteger(object, record, "syc_order_limit");
    return response;
}

json::Json SplashResponse::toJson() const
{
    json::Json object = json::Json::object();
    writeBase(object);
    object["countries"] = json::writeList(countries);
    object["userst"] = json::writeList(userst);
    object["order_prefix"] = json::write(order_prefix);
    object["syc_order_limit"] = json::write(syc_order_limit);
    return object;
}
