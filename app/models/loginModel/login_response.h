#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "models/common/base_model.h"

struct Currency : json::Record<Currency> {
    std::optional<std::int64_t> id;
    std::optional<std::string> symbol;
    // "before" puts the symbol before amounts; anything else after them.
    std::optional<std::string> position;
    std::optional<std::int64_t> decimal_places;

    static const json::Table<Currency> table;
};

// One shop the agent may open. The three buttons and the currency list are required by the server's
// contract, so a shop without them fails the whole reply.
struct POSConfig : json::Record<POSConfig> {
    std::optional<std::string> status;
    std::optional<std::int64_t> id;
    std::optional<std::string> name;
    bool display_button_new = false;
    bool display_button_resume = false;
    bool display_button_close = false;
    std::vector<Currency> currency;

    static const json::Table<POSConfig> table;
};

// The shop list reply, also the order upload reply and the base of the cash records.
// A default-constructed value has every field empty (the stored user data is built from one).
struct LoginResponse : json::Record<LoginResponse, BaseModel> {
    std::optional<std::int64_t> user_id;
    std::optional<std::int64_t> agent_id;
    std::optional<std::string> agentProfileImage;
    std::optional<std::string> agent_name;
    std::optional<std::string> agent_email;
    std::optional<std::string> agent_lang;
    std::optional<std::string> agent_timezone;
    std::optional<std::vector<POSConfig>> pos_config;

    static const json::Table<LoginResponse> table;
};
