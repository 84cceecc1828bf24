/*
 * Writes a JSON value as compact text by recursing through objects and arrays, with every level
 * appending to one shared string. Containers and doubles are handled here; other kinds go to the
 * library's own dump. Object members come out in insertion order, which ordered_json keeps.
 */
#include "models/common/json_text.h"

#include <cmath>

#include "utils/numbers.h"

namespace json {

using Json = nlohmann::ordered_json;

namespace {

void dumpTo(const Json& value, std::string& out)
{
    switch (value.type()) {
    case Json::value_t::object: {
        out += '{';
        bool first = true;
        for (const auto& [key, item] : value.items()) {
            if (!first)
                out += ',';
            first = false;
            // Dumping the key as a string value gives it quotes and escapes; invalid UTF-8 becomes
            // U+FFFD instead of throwing.
            out += Json(key).dump(-1, ' ', false, Json::error_handler_t::replace);
            out += ':';
            dumpTo(item, out);
        }
        out += '}';
        break;
    }
    case Json::value_t::array: {
        out += '[';
        bool first = true;
        for (const auto& item : value) {
            if (!first)
                out += ',';
            first = false;
            dumpTo(item, out);
        }
        out += ']';
        break;
    }
    case Json::value_t::number_float: {
        const double number = value.get<double>();
        out += std::isfinite(number) ? numbers::doubleText(number) : "null";
        break;
    }
    default:
        out += value.dump(-1, ' ', false, Json::error_handler_t::replace);
        break;
    }
}

} // namespace

std::string toText(const Json& value)
{
    std::string out;
    dumpTo(value, out);
    return out;
}

} // namespace json
