#pragma once

#include <cstdint>
#include <memory>

#include "screens/login/login_key.h"
#include "session_fixture.h"
#include "storage/database/my_database.h"

// A demo back office with a catalogue of the given size, a fresh data folder with its own database,
// and an agent logged in to shop 1.
struct CatalogueFixture : SessionFixture {
    explicit CatalogueFixture(std::int64_t products, std::int64_t customers = 45)
        : SessionFixture(options(products, customers))
    {
        MySharedPref prefs;
        prefs.setLoginKey(makeLoginKey("demo", "demo"));
        prefs.setIsLoggedIn();
        POSConfig shop;
        shop.id = 1;
        shop.name = "Harbour Street";
        prefs.saveShopNameAndId(shop);
        database = std::make_unique<MyDatabase>(dataDir.path());
    }

    std::unique_ptr<MyDatabase> database;

private:
    static demo::DemoOptions options(std::int64_t products, std::int64_t customers)
    {
        demo::DemoOptions options;
        options.productCount = products;
        options.customerCount = customers;
        return options;
    }
};
