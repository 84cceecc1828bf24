#include "models/balanceModel/cash_open.h"

AvailableCoin AvailableCoin::fromJson(const json::Json& object)
{
    constexpr const char* record = "AvailableCoin";
    json::requireObject(object, record);
    AvailableCoin coin;
    coin.id = json::readInteger(object, record, "id");
    coin.value = json::readReal(object, record, "value");
    coin.name = json::readText(object, record, "name");
    coin.initialValue = json::readInteger(object, record, "initialValue");
    return coin;
}

json::Json AvailableCoin::toJson() const
{
    json::Json object = json::Json::object();
    object["id"] = json::write(id);
    object["value"] = json::write(value);
    object["name"] = json::write(name);
    object["initialValue"] = json::write(initialValue);
    return object;
}

CashOpen CashOpen::fromJson(const json::Json& object)
{
    constexpr const char* record = "CashOpen";
    json::requireObject(object, record);
    CashOpen cash;
    cash.readLogin(object, record);
    cash.openingCash = json::readReal(object, record, "openingCash");
    cash.notes = json::readText(object, record, "notes");
    cash.available_coins = json::readList<AvailableCoin>(object, record, "available_coins");
    return cash;
}

json::Json CashOpen::toJson() const
{
    json::Json object = json::Json::object();
    writeLogin(object);
    object["openingCash"] = json::write(openingCash);
    object["notes"] = json::write(notes);
    object["available_coins"] = json::writeList(available_coins);
    return object;
}
