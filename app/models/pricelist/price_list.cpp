#include "models/pricelist/price_list.h"

namespace {
constexpr const char* kData = "PricelistData";
constexpr const char* kItem = "PriceListItem";
constexpr const char* kResponse = "PriceListResponse";
} // namespace

PricelistData PricelistData::fromJson(const json::Json& object)
{
    json::requireObject(object, kData);
    PricelistData d;
    d.productId = json::readInteger(object, kData, "productId");
    d.price = json::readReal(object, kData, "price");
    return d;
}

json::Json PricelistData::toJson() const
{
    json::Json j = json::Json::object();
    j["productId"] = json::write(productId);
    j["price"] = json::write(price);
    return j;
}

PriceListItem PriceListItem::fromJson(const json::Json& object)
{
    json::requireObject(object, kItem);
    PriceListItem item;
    item.id = json::readInteger(object, kItem, "id");
    item.name = json::readText(object, kItem, "name");
    item.data = json::readList<PricelistData>(object, kItem, "data");
    return item;
}

json::Json PriceListItem::toJson() const
{
    json::Json j = json::Json::object();
    j["id"] = json::write(id);
    j["name"] = json::write(name);
    j["data"] = json::writeList(data);
    return j;
}

PriceListResponse PriceListResponse::fromJson(const json::Json& object)
{
    json::requireObject(object, kResponse);
    PriceListResponse r;
    r.readBase(object, kResponse);
    r.pricelists = json::readList<PriceListItem>(object, kResponse, "pricelists");
    return r;
}

json::Json PriceListResponse::toJson() const
{
    json::Json j = json::Json::object();
    writeBase(j);
    j["pricelists"] = json::writeList(pricelists);
    return j;
}
