#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace json {

// Compact JSON text as the program writes it: doubles in the double text, integers as integers.
// A NaN or infinite double has no JSON form and is written as null.
std::string toText(const nlohmann::ordered_json& value);

} // namespace json
