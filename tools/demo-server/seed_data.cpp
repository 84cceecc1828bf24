/*
 * Holds the fixed demo records in constant tables and turns them into the JSON lists the replies
 * are made of. Lookups by id walk the tables from the front and give a null pointer or an empty
 * string when nothing matches. Nothing here changes at run time, so repeated calls with the same
 * arguments give equal results.
 */
#include "seed_data.h"

#include <array>

namespace demo::seed {

namespace {

struct Method {
    std::int64_t id;
    const char* name;
    const char* type;
};

// The third column is what isCashMethod() compares, so only a method of type "cash" counts as
// cash; the name has no part in it.
constexpr std::array<Method, 3> kMethods{{
    {1, "Cash", "cash"},
    {2, "Card", "bank"},
    {3, "Customer Account", "pay_later"},
}};

// The pointer refers to the constant table, so it stays valid for the whole run. Callers have to
// check for nullptr, the answer to an unknown id.
const Method* findMethod(std::int64_t id)
{
    for (const auto& method : kMethods) {
        if (method.id == id)
            return &method;
    }
    return nullptr;
}

struct Cashier {
    std::int64_t id;
    const char* name;
    const char* pin; // nullptr: no PIN, sent as false
};

constexpr std::array<Cashier, 4> kCashiers{{
    {2, "Anna Berg", "1234"},
    {5, "Tom Reed", nullptr},
    {6, "Mia Lopez", "4321"},
    {8, "Omar Haddad", nullptr},
}};

// The size has to agree with kCategoryCount in the header, so the two change together. With fewer
// names than the size, the last entries would be null pointers, from which categoryName() cannot
// make a string.
constexpr std::array<const char*, 45> kCategoryNames{
    "Bakery",      "Beverages",    "Coffee",       "Tea",      "Dairy",       "Cheese",     "Fruit",
    "Vegetables",  "Meat",         "Poultry",      "Seafood",  "Frozen Food", "Snacks",     "Confectionery",
    "Cereals",     "Pasta & Rice", "Canned Goods", "Sauces",   "Spices",      "Oils",       "Baking",
    "Breakfast",   "Deli",         "Ready Meals",  "Organic",  "Gluten Free", "Baby Care",  "Personal Care",
    "Household",   "Cleaning",     "Paper Goods",  "Pet Food", "Garden",      "Stationery", "Batteries",
    "Kitchenware", "Wine",         "Beer",         "Spirits",  "Soft Drinks", "Juices",     "Water",
    "Ice Cream",   "Flowers",      "Gift Cards",
};

} // namespace

const std::vector<Shop>& shops()
{
    // Built on the first call and kept until the program ends, which is why findShop() can hand
    // out pointers into it.
    static const std::vector<Shop> list{
        {1, "Harbour Street", "opening_control", false, true, true, 1, "$", "before"},
        {2, "Market Square", "", true, false, false, 2, "\u20ac", "after"},
        {3, "Airport Kiosk", "opened", true, true, true, 3, "\u00a3", "before"},
    };
    return list;
}

const Shop* findShop(std::int64_t id)
{
    for (const auto& shop : shops()) {
        if (shop.id == id)
            return &shop;
    }
    return nullptr;
}

// Image paths are joined to `imageBase` with their own leading slash, so the base comes without a
// trailing one. The 7 in the picture's path repeats agent_id; change both together.
Json agentProfile(const std::string& imageBase)
{
    return Json{{"user_id", 2},
                {"agent_id", 7},
                {"agentProfileImage", imageBase + "/images/agents/7.png"},
                {"agent_name", "Demo Agent"},
                {"agent_email", "demo.agent@example.com"},
                {"agent_lang", "en_US"},
                {"agent_timezone", "Europe/Brussels"}};
}

Json posConfigs()
{
    Json list = Json::array();
    for (const auto& shop : shops()) {
        Json config;
        // A shop without a status leaves the key out altogether instead of sending an empty text.
        if (!shop.status.empty())
            config["status"] = shop.status;
        config["id"] = shop.id;
        config["name"] = shop.name;
        config["display_button_new"] = shop.showNew;
        config["display_button_resume"] = shop.showResume;
        config["display_button_close"] = shop.showClose;
        // The currency is an array holding a single object, so a reader has to take its first
        // element. Two decimal places apply to every shop.
        config["currency"] = Json::array({Json{{"id", shop.currencyId},
                                               {"symbol", shop.symbol},
                                               {"position", shop.position},
                                               {"decimal_places", 2}}});
        list.push_back(config);
    }
    return list;
}

Json cashiersOf(std::int64_t shopId, const std::string& imageBase)
{
    // Every shop has the first two cashiers; the others work in one shop each.
    Json users = Json::array();
    // The shop is matched with the position in kCashiers and not with the cashier's id: index 2
    // (id 6) works in shop 2 and index 3 (id 8) in shop 3, while shop 1 has just the first two.
    // Reordering the table therefore moves people between shops. An unknown shop id still gets the
    // first two.
    for (std::size_t i = 0; i < kCashiers.size(); ++i) {
        if (i >= 2 && static_cast<std::int64_t>(i) != shopId)
            continue;
        const Cashier& cashier = kCashiers[i];
        users.push_back(
            Json{{"id", cashier.id},
                 {"name", cashier.name},
                 {"pos_security_pin", cashier.pin ? Json(cashier.pin) : Json(false)},
                 {"agentProfileImage", imageBase + "/images/users/" + std::to_string(cashier.id) + ".png"}});
    }
    return users;
}

// vat_label is either a text or false, so a reader must expect both types.
Json countries()
{
    return Json::array({
        Json{{"id", 21}, {"name", "Belgium"}, {"vat_label", "BTW"}},
        Json{{"id", 39}, {"name", "Canada"}, {"vat_label", false}},
        Json{{"id", 57}, {"name", "Germany"}, {"vat_label", "USt-IdNr."}},
        Json{{"id", 76}, {"name", "France"}, {"vat_label", "TVA"}},
        Json{{"id", 104}, {"name", "India"}, {"vat_label", "GSTIN"}},
        Json{{"id", 166}, {"name", "Netherlands"}, {"vat_label", "BTW"}},
        Json{{"id", 231}, {"name", "United Kingdom"}, {"vat_label", "VAT"}},
        Json{{"id", 233}, {"name", "United States"}, {"vat_label", false}},
    });
}

// Repeats the ids of countries() by hand; a country added there has to be added here as well.
const std::vector<std::int64_t>& countryIds()
{
    static const std::vector<std::int64_t> ids{21, 39, 57, 76, 104, 166, 231, 233};
    return ids;
}

Json paymentMethods()
{
    Json list = Json::array();
    for (const auto& method : kMethods)
        list.push_back(Json{{"id", method.id}, {"name", method.name}, {"type", method.type}});
    return list;
}

// An unknown id has an empty type and so is not cash.
bool isCashMethod(std::int64_t paymentId)
{
    return paymentMethodType(paymentId) == "cash";
}

// Gives an empty string for an unknown id, as paymentMethodName() does, so a caller cannot go
// wrong on a null pointer.
std::string paymentMethodType(std::int64_t paymentId)
{
    const Method* method = findMethod(paymentId);
    return method ? method->type : "";
}

std::string paymentMethodName(std::int64_t paymentId)
{
    const Method* method = findMethod(paymentId);
    return method ? method->name : "";
}

Json units()
{
    return Json::array({
        Json{{"id", 1}, {"name", "Units"}},
        Json{{"id", 2}, {"name", "kg"}},
        Json{{"id", 3}, {"name", "Litre"}},
        Json{{"id", 4}, {"name", "Dozen"}},
    });
}

Json coins()
{
    struct Coin {
        int id;
        double value;
        const char* name;
    };
    static constexpr std::array<Coin, 11> kCoins{{
        {1, 0.05, "0.05 Coin"},
        {2, 0.1, "0.10 Coin"},
        {3, 0.2, "0.20 Coin"},
        {4, 0.5, "0.50 Coin"},
        {5, 1.0, "1 Coin"},
        {6, 2.0, "2 Coin"},
        {7, 5.0, "5 Bill"},
        {8, 10.0, "10 Bill"},
        {9, 20.0, "20 Bill"},
        {10, 50.0, "50 Bill"},
        {11, 100.0, "100 Bill"},
    }};
    Json list = Json::array();
    for (const auto& coin : kCoins)
        list.push_back(Json{{"id", coin.id}, {"value", coin.value}, {"name", coin.name}});
    return list;
}

// The index wraps round: 45 gives "Bakery" again and 47 gives "Coffee". A negative index becomes a
// large unsigned number first, so it still lands inside the table, but it does not count back from
// the end.
std::string categoryName(int index)
{
    return kCategoryNames[static_cast<std::size_t>(index) % kCategoryNames.size()];
}

} // namespace demo::seed
