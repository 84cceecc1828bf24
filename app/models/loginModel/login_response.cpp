#include "models/loginModel/login_response.h"

Currency Currency::fromJson(const json::Json& object)
{
    constexpr const char* record = "Currency";
    json::requireObject(object, record);
    Currency currency;
    currency.id = json::readInteger(object, record, "id");
    currency.symbol = json::readText(object, record, "symbol");
    currency.position = json::readText(object, record, "position");
    currency.decimal_places = json::readInteger(object, record, "decimal_places");
    return currency;
}

json::Json Currency::toJson() const
{
    json::Json object = json::Json::object();
    object["id"] = json::write(id);
    object["symbol"] = json::write(symbol);
    object["position"] = json::write(position);
    object["decimal_places"] = json::write(decimal_places);
    return object;
}

POSConfig POSConfig::fromJson(const json::Json& object)
{
    constexpr const char* record = "POSConfig";
    json::requireObject(object, record);
    POSConfig config;
    config.status = json::readText(object, record, "status");
    config.id = json::readInteger(object, record, "id");
    config.name = json::readText(object, record, "name");
    config.display_button_new = json::requireBool(object, record, "display_button_new");
    config.display_button_resume = json::requireBool(object, record, "display_button_resume");
    config.display_button_close = json::requireBool(object, record, "display_button_close");
    config.currency =
        json::readListElements<Currency>(json::requireArray(object, record, "currency"), record, "currency");
    return config;
}

json::Json POSConfig::toJson() const
{
    json::Json object = json::Json::object();
    object["status"] = json::write(status);
    object["id"] = json::write(id);
    object["name"] = json::write(name);
    object["display_button_new"] = display_button_new;
    object["display_button_resume"] = display_button_resume;
    object["display_button_close"] = display_button_close;
    json::Json currencies = json::Json::array();
    for (const auto& item : currency)
        currencies.push_back(item.toJson());
    object["currency"] = std::move(currencies);
    return object;
}

void LoginResponse::readLogin(const json::Json& object, std::string_view record)
{
    readBase(object, record);
    user_id = json::readInteger(object, record, "user_id");
    agent_id = json::readInteger(object, record, "agent_id");
    agentProfileImage = json::readText(object, record, "agentProfileImage");
    agent_name = json::readText(object, record, "agent_name");
    agent_email = json::readText(object, record, "agent_email");
    agent_lang = json::readText(object, record, "agent_lang");
    agent_timezone = json::readText(object, record, "agent_timezone");
    pos_config = json::readList<POSConfig>(object, record, "pos_config");
}

void LoginResponse::writeLogin(json::Json& object) const
{
    writeBase(object);
    object["user_id"] = json::write(user_id);
    object["agent_id"] = json::write(agent_id);
    object["agentProfileImage"] = json::write(agentProfileImage);
    object["agent_name"] = json::write(agent_name);
    object["agent_email"] = json::write(agent_email);
    object["agent_lang"] = json::write(agent_lang);
    object["agent_timezone"] = json::write(agent_timezone);
    object["pos_config"] = json::writeList(pos_config);
}

LoginResponse LoginResponse::fromJson(const json::Json& object)
{
    constexpr const char* record = "LoginResponse";
    json::requireObject(object, record);
    LoginResponse response;
    response.readLogin(object, record);
    return response;
}

json::Json LoginResponse::toJson() const
{
    json::Json object = json::Json::object();
    writeLogin(object);
    return object;
}
