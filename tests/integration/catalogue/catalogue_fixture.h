#pragma once

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QUrlQuery>

#include <cstdint>
#include <memory>

#include <QCoroTask>

#include "demo_server.h"
#include "screens/login/login_key.h"
#include "storage/SharedPref/my_shared_pref.h"
#include "storage/database/my_database.h"
#include "utils/app_settings.h"

// A demo back office with a catalogue of the given size, a fresh data folder with its own database,
// and an agent logged in to shop 1.
struct CatalogueFixture {
    static constexpr const char* kCredential = "dGVzdC1jcmVkZW50aWFsLTAx";

    explicit CatalogueFixture(std::int64_t products, std::int64_t customers = 45)
    {
        demo::DemoOptions options;
        options.apiCredential = kCredential;
        options.productCount = products;
        options.customerCount = customers;
        server = std::make_unique<demo::DemoServer>(options);
        if (!server->listen(0))
            qFatal("demo server cannot listen: %s", qPrintable(server->errorString()));
        AppSettings settings;
        settings.serverUrl = server->baseUrl();
        settings.apiCredential = QString::fromLatin1(kCredential);
        settings.dataDir = dataDir.path();
        AppSettings::setCurrent(settings);
        QCoro::waitFor(MySharedPref().load());

        MySharedPref prefs;
        prefs.setLoginKey(makeLoginKey("demo", "demo"));
        prefs.setIsLoggedIn();
        POSConfig shop;
        shop.id = 1;
        shop.name = "Harbour Street";
        prefs.saveShopNameAndId(shop);
        database = std::make_unique<MyDatabase>(dataDir.path());
    }

    // The values of one query parameter in the requests made to `path`, in order.
    QStringList queryValues(const QString& path, const QString& name) const
    {
        QStringList values;
        const auto requests = server->state().recorder.requestsJson()["requests"];
        for (const auto& request : requests) {
            const QString target = QString::fromStdString(request["target"].get<std::string>());
            if (target.section('?', 0, 0) == path)
                values << QUrlQuery(target.section('?', 1)).queryItemValue(name);
        }
        return values;
    }

    void fail(const char* operation, const char* mode, int times = 1)
    {
        const std::string problem = server->state().faults.set(
            demo::Json{{"operation", operation}, {"mode", mode}, {"times", times}});
        if (!problem.empty())
            qFatal("fault not set: %s", problem.c_str());
    }

    QTemporaryDir dataDir;
    std::unique_ptr<demo::DemoServer> server;
    std::unique_ptr<MyDatabase> database;
};
