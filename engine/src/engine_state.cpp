/*
 * Turns the host's project description into an engine that owns copies of all its values, and
 * keeps the table of plugin objects. Each plugin name has one registrar, made on first request and
 * kept until the engine is destroyed. The object published there is what a later lookup by the
 * same name returns.
 */
#include "engine_state.h"

#include "program_folder.h"

#include <QDir>

#include <cstdio>
#include <utility>

PosPluginRegistrar::PosPluginRegistrar(std::string plugin_name)
    : name(std::move(plugin_name))
{
}

PosPluginRegistrar::~PosPluginRegistrar()
{
    // Publishing nothing replaces the current object, which runs its destroy function.
    Publish(nullptr, nullptr);
}

void PosPluginRegistrar::Publish(void* new_object, PosPluginObjectDestroy new_destroy)
{
    // Both fields are swapped before the old object is destroyed, so code run by its destroy
    // function already finds the new state here.
    void* old_object = std::exchange(object, new_object);
    PosPluginObjectDestroy old_destroy = std::exchange(destroy, new_destroy);
    // Publishing the same object again only changes its destroy function; destroying it here would
    // leave a dangling pointer published.
    if (old_object != nullptr && old_destroy != nullptr && old_object != new_object) {
        old_destroy(old_object);
    }
}

PosPluginRegistrar* PosEngine::RegistrarFor(std::string_view plugin_name)
{
    auto found = registrars_.find(plugin_name);
    if (found == registrars_.end()) {
        std::string name(plugin_name);
        found = registrars_.emplace(name, std::make_unique<PosPluginRegistrar>(name)).first;
    }
    // The map holds registrars by pointer, so this address stays the same when other names are
    // added.
    return found->second.get();
}

void* PosEngine::FindPlugin(std::string_view plugin_name) const
{
    auto found = registrars_.find(plugin_name);
    // A lookup never adds a registrar: an unknown name and one with nothing published both give
    // null.
    return found == registrars_.end() ? nullptr : found->second->object;
}

namespace {

QString ResolvePath(const char* path)
{
    if (path == nullptr || *path == '\0') {
        return {};
    }
    // The description may come from a Windows host with backslashes.
    const QString given = QDir::fromNativeSeparators(QString::fromUtf8(path));
    // An absolute path keeps its location; a relative one starts at the program's folder, so with
    // /opt/pos, "lib/../assets" becomes /opt/pos/assets.
    return QDir::cleanPath(QDir(ProgramFolder()).absoluteFilePath(given));
}

} // namespace

std::unique_ptr<PosEngine> MakeEngine(const PosEngineProperties* properties)
{
    if (properties == nullptr) {
        std::fprintf(stderr, "Cannot create the engine: no project description was given.\n");
        return nullptr;
    }
    if (properties->app_library_path == nullptr || *properties->app_library_path == '\0') {
        std::fprintf(stderr, "Cannot create the engine: the project description names no application "
                             "library.\n");
        return nullptr;
    }
    // A count of zero is valid with a null array.
    if (properties->entry_point_argc < 0 ||
        (properties->entry_point_argc > 0 && properties->entry_point_argv == nullptr)) {
        std::fprintf(stderr,
                     "Cannot create the engine: the entry-point arguments are inconsistent "
                     "(count %d).\n",
                     properties->entry_point_argc);
        return nullptr;
    }
    auto engine = std::make_unique<PosEngine>();
    engine->assets_path = ResolvePath(properties->assets_path);
    engine->icu_data_path = ResolvePath(properties->icu_data_path);
    engine->app_library_path = ResolvePath(properties->app_library_path);
    engine->entry_point =
        properties->entry_point != nullptr ? QByteArray(properties->entry_point) : QByteArray();
    for (int i = 0; i < properties->entry_point_argc; ++i) {
        const char* argument = properties->entry_point_argv[i];
        // A null argument becomes an empty string, so the later ones keep their positions.
        engine->arguments.emplace_back(argument != nullptr ? argument : "");
    }
    return engine;
}
