#include "models/product/uom.h"

namespace {
constexpr const char* kUom = "UOMModel";
constexpr const char* kUomResponse = "UOMResponse";
} // namespace

UOMModel UOMModel::fromJson(const json::Json& object)
{
    json::requireObject(object, kUom);
    UOMModel u;
    u.id = json::readInteger(object, kUom, "id");
    u.name = json::readText(object, kUom, "name");
    return u;
}

json::Json UOMModel::toJson() const
{
    json::Json j = json::Json::object();
    j["id"] = json::write(id);
    j["name"] = json::write(name);
    return j;
}

UOMResponse UOMResponse::fromJson(const json::Json& object)
{
    json::requireObject(object, kUomResponse);
    UOMResponse r;
    r.readBase(object, kUomResponse);
    r.uom = json::readList<UOMModel>(object, kUomResponse, "uom");
    return r;
}

json::Json UOMResponse::toJson() const
{
    json::Json j = json::Json::object();
    writeBase(j);
    j["uom"] = json::writeList(uom);
    return j;
}
