// The engine's own data: the project description it was made with and the plugins published to it.
#pragma once

#include <pos_engine/pos_engine.h>
#include <pos_engine/pos_plugin_registrar.h>

#include <QByteArray>
#include <QString>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct PosPluginRegistrar {
    explicit PosPluginRegistrar(std::string plugin_name);
    ~PosPluginRegistrar();
    PosPluginRegistrar(const PosPluginRegistrar&) = delete;
    PosPluginRegistrar& operator=(const PosPluginRegistrar&) = delete;

    void Publish(void* new_object, PosPluginObjectDestroy new_destroy);

    const std::string name;
    void* object = nullptr;
    PosPluginObjectDestroy destroy = nullptr;
};

struct PosEngine {
    // Paths already resolved against the program's folder; the ICU data file may be empty.
    QString assets_path;
    QString icu_data_path;
    QString app_library_path;
    QByteArray entry_point;
    std::vector<std::string> arguments;

    // Set once a view controller has started the engine; registrars exist only from then on.
    bool running = false;
    PosViewController* controller = nullptr;

    PosPluginRegistrar* RegistrarFor(std::string_view plugin_name);
    void* FindPlugin(std::string_view plugin_name) const;

private:
    std::map<std::string, std::unique_ptr<PosPluginRegistrar>, std::less<>> registrars_;
};

// Copies and checks a project description; says on standard error why it cannot be used.
std::unique_ptr<PosEngine> MakeEngine(const PosEngineProperties* properties);
