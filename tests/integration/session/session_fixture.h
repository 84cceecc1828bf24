#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QUrlQuery>

#include <memory>

#include <QCoroTask>

#include "demo_server.h"
#include "storage/SharedPref/my_shared_pref.h"
#include "utils/app_settings.h"

// A demo back office on an ephemeral port and a fresh data folder that this run's settings point at.
struct SessionFixture {
    static constexpr const char* kCredential = "dGVzdC1jcmVkZW50aWFsLTAx";

    explicit SessionFixture(demo::DemoOptions options = {})
    {
        keepFirstFolderForTheRun();
        options.apiCredential = kCredential;
        server = std::make_unique<demo::DemoServer>(options);
        if (!server->listen(0))
            qFatal("demo server cannot listen: %s", qPrintable(server->errorString()));
        AppSettings settings;
        settings.serverUrl = server->baseUrl();
        settings.apiCredential = QString::fromLatin1(kCredential);
        settings.dataDir = dataDir.path();
        AppSettings::setCurrent(settings);
        QCoro::waitFor(MySharedPref().load());
    }

    // The targets the till asked for, in order, for one path.
    QStringList targetsOf(const QString& path) const
    {
        QStringList targets;
        const auto requests = server->state().recorder.requestsJson()["requests"];
        for (const auto& request : requests) {
            const QString target = QString::fromStdString(request["target"].get<std::string>());
            if (target.section('?', 0, 0) == path)
                targets << target;
        }
        return targets;
    }

    QStringList queryValues(const QString& path, const QString& name) const
    {
        QStringList values;
        for (const QString& target : targetsOf(path))
            values << QUrlQuery(target.section('?', 1)).queryItemValue(name);
        return values;
    }

    void fail(const char* operation, const char* mode, int times = 1, int delayMs = 0)
    {
        demo::Json fault{{"operation", operation}, {"mode", mode}, {"times", times}};
        if (delayMs > 0)
            fault["delay_ms"] = delayMs;
        const std::string problem = server->state().faults.set(fault);
        if (!problem.empty())
            qFatal("fault not set: %s", problem.c_str());
    }

    QTemporaryDir dataDir;

    std::unique_ptr<demo::DemoServer> server;

private:
    // The application's store is opened once, in the first fixture's folder, and stays open for the
    // whole run: that folder outlives its fixture, so that a test can still open the store's file.
    void keepFirstFolderForTheRun()
    {
        static QString kept;
        if (!kept.isEmpty())
            return;
        kept = dataDir.path();
        dataDir.setAutoRemove(false);
        qAddPostRoutine([] { QDir(kept).removeRecursively(); });
    }
};
