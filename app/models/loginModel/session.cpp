/*
 * Maps the session reply's keys to members, with the shop's settings as a nested object and the
 * cashiers as a list. User has a table of its own, so a cashier can also be read alone, as a
 * database row is.
 */
#include "models/loginModel/session.h"

#include "models/common/record_fields.h"

namespace {

constexpr json::Field<Config> kConfigFields[] = {
    {"to_invoice", &Config::to_invoice},
    {"receipt_header", &Config::receipt_header},
    {"receipt_footer", &Config::receipt_footer},
};

// pos_security_pin binds to a raw Json member, since an optional string could hold the PIN text
// but not the value false.
constexpr json::Field<User> kUserFields[] = {
    {"id", &User::id},
    {"name", &User::name},
    {"pos_security_pin", &User::pos_security_pin},
    {"agentProfileImage", &User::agentProfileImage},
};

constexpr json::Field<Session> kSessionFields[] = {
    {"session_id", &Session::session_id},
    {"login_number", &Session::login_number},
    json::objectField<&Session::config>("config"),
    json::listField<&Session::users>("users"),
};

} // namespace

constinit const json::Table<Config> Config::table = {"Config", kConfigFields};
constinit const json::Table<User> User::table = {"User", kUserFields};
constinit const json::Table<Session> Session::table = {"Session", kSessionFields};
