#include "models/loginModel/session.h"

Config Config::fromJson(const json::Json& object)
{
    constexpr const char* record = "Config";
    json::requireObject(object, record);
    Config config;
    config.to_invoice = json::readBool(object, record, "to_invoice");
    config.receipt_header = json::readText(object, record, "receipt_header");
    config.receipt_footer = json::readText(object, record, "receipt_footer");
    return config;
}

json::Json Config::toJson() const
{
    json::Json object = json::Json::object();
    object["to_invoice"] = json::write(to_invoice);
    object["receipt_header"] = json::write(receipt_header);
    object["receipt_footer"] = json::write(receipt_footer);
    return object;
}

User User::fromJson(const json::Json& object)
{
    constexpr const char* record = "User";
    json::requireObject(object, record);
    User user;
    user.id = json::readInteger(object, record, "id");
    user.name = json::readText(object, record, "name");
    user.pos_security_pin = json::readAny(object, record, "pos_security_pin");
    user.agentProfileImage = json::readText(object, record, "agentProfileImage");
    return user;
}

json::Json User::toJson() const
{
    json::Json object = json::Json::object();
    object["id"] = json::write(id);
    object["name"] = json::write(name);
    object["pos_security_pin"] = pos_security_pin;
    object["agentProfileImage"] = json::write(agentProfileImage);
    return object;
}

Session Session::fromJson(const json::Json& object)
{
    constexpr const char* record = "Session";
    json::requireObject(object, record);
    Session session;
    session.readBase(object, record);
    session.session_id = json::readInteger(object, record, "session_id");
    session.login_number = json::readInteger(object, record, "login_number");
    session.config = json::readObject<Config>(object, record, "config");
    session.users = json::readList<User>(object, record, "users");
    return session;
}

json::Json Session::toJson() const
{
    json::Json object = json::Json::object();
    writeBase(object);
    object["session_id"] = json::write(session_id);
    object["login_number"] = json::write(login_number);
    object["config"] = json::writeObject(config);
    object["users"] = json::writeList(users);
    return object;
}
