/*
 * Turns the program's arguments and data folder into a description that owns its strings, then
 * lends those strings to the engine as C pointers. Properties is therefore called last, on the
 * finished object.
 */
#include "project_description.h"

#include <utility>

PosEngineProperties ProjectDescription::Properties(std::vector<const char*>& argv_storage) const
{
    argv_storage.clear();
    // Bound by reference so that c_str() points into the description itself and not into a copy
    // that dies with each pass.
    for (const std::string& argument : arguments) {
        argv_storage.push_back(argument.c_str());
    }
    PosEngineProperties properties{};
    properties.assets_path = assets_path.c_str();
    properties.icu_data_path = icu_data_path.c_str();
    properties.app_library_path = app_library_path.c_str();
    properties.entry_point = nullptr;
    properties.entry_point_argc = static_cast<int>(argv_storage.size());
    // Taken after the last push_back, as growth may move the array.
    properties.entry_point_argv = argv_storage.data();
    return properties;
}

ProjectDescription MakeProjectDescription(const std::string& data_folder, std::vector<std::string> arguments)
{
    ProjectDescription project;
    project.assets_path = data_folder + "/assets";
    project.icu_data_path = data_folder + "/icudtl.dat";
    project.app_library_path = data_folder + "/app.so";
    project.arguments = std::move(arguments);
    return project;
}

std::vector<std::string> EntryPointArguments(int argc, char** argv)
{
    std::vector<std::string> arguments;
    // Starts at 1 to leave out the program path; a null entry becomes an empty string, which keeps
    // later arguments in position.
    for (int i = 1; i < argc; ++i) {
        arguments.emplace_back(argv[i] != nullptr ? argv[i] : "");
    }
    return arguments;
}
