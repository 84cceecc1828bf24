/*
 * Ties the keys of the shop list reply to members at three levels: the reply holds a list of
 * shops, and a shop holds a list of currencies. Each level has its own field array, which the
 * definitions at the end join to a record name.
 */
#include "models/loginModel/login_response.h"

#include "models/common/record_fields.h"

namespace {

constexpr json::Field<Currency> kCurrencyFields[] = {
    {"id", &Currency::id},
    {"symbol", &Currency::symbol},
    {"position", &Currency::position},
    {"decimal_places", &Currency::decimal_places},
};

// The buttons are plain bools and the currency list a plain vector, with no empty state to stand
// for a missing key; hence requiredListField here, where the optional shop list below uses
// listField.
constexpr json::Field<POSConfig> kPosConfigFields[] = {
    {"status", &POSConfig::status},
    {"id", &POSConfig::id},
    {"name", &POSConfig::name},
    {"display_button_new", &POSConfig::display_button_new},
    {"display_button_resume", &POSConfig::display_button_resume},
    {"display_button_close", &POSConfig::display_button_close},
    json::requiredListField<&POSConfig::currency>("currency"),
};

constexpr json::Field<LoginResponse> kLoginFields[] = {
    {"user_id", &LoginResponse::user_id},
    {"agent_id", &LoginResponse::agent_id},
    {"agentProfileImage", &LoginResponse::agentProfileImage},
    {"agent_name", &LoginResponse::agent_name},
    {"agent_email", &LoginResponse::agent_email},
    {"agent_lang", &LoginResponse::agent_lang},
    {"agent_timezone", &LoginResponse::agent_timezone},
    json::listField<&LoginResponse::pos_config>("pos_config"),
};

} // namespace

// constinit makes the build fail if a table would need run-time initialisation, so other static
// objects can use it whatever order they start in.
constinit const json::Table<Currency> Currency::table = {"Currency", kCurrencyFields};
constinit const json::Table<POSConfig> POSConfig::table = {"POSConfig", kPosConfigFields};
constinit const json::Table<LoginResponse> LoginResponse::table = {"LoginResponse", kLoginFields};
