#pragma once

#include "demo_json.h"

#include <cstdint>
#include <string>
#include <vector>

// The fixed part of the demo back office: the agent, shops, cashiers, countries, payment methods,
// units and coins. The catalogue and the customers are generated (catalogue.h, customer_book.h).
namespace demo::seed {

struct Shop {
    std::int64_t id;
    std::string name;
    std::string status; // empty: the shop list shows no badge
    bool showNew;
    bool showResume;
    bool showClose;
    std::int64_t currencyId;
    std::string symbol;
    std::string position;
};

const std::vector<Shop>& shops();
const Shop* findShop(std::int64_t id);

// The agent's profile fields of the shop-list reply, in the reply's order.
Json agentProfile(const std::string& imageBase);
Json posConfigs();
Json cashiersOf(std::int64_t shopId, const std::string& imageBase);
Json countries();
const std::vector<std::int64_t>& countryIds();
Json paymentMethods();
bool isCashMethod(std::int64_t paymentId);
std::string paymentMethodType(std::int64_t paymentId);
std::string paymentMethodName(std::int64_t paymentId);
Json units();
// Coins and bills that can be counted when a session opens or closes.
Json coins();

constexpr int kCategoryCount = 45;
std::string categoryName(int index);

} // namespace demo::seed
