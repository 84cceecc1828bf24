#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "models/common/base_model.h"

struct Config : json::Record<Config> {
    std::optional<bool> to_invoice;
    std::optional<std::string> receipt_header;
    std::optional<std::string> receipt_footer;

    static const json::Table<Config> table;
};

// A cashier of the open shop; also a row of the local users table, read back with the same reader.
struct User : json::Record<User> {
    std::optional<std::int64_t> id;
    std::optional<std::string> name;
    // The PIN as text, or false when the cashier has none; held exactly as received.
    json::Json pos_security_pin;
    std::optional<std::string> agentProfileImage;

    static const json::Table<User> table;
};

// The reply of the session request.
struct Session : json::Record<Session, BaseModel> {
    std::optional<std::int64_t> session_id;
    std::optional<std::int64_t> login_number;
    std::optional<Config> config;
    std::optional<std::vector<User>> users;

    static const json::Table<Session> table;
};
