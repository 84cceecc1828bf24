/*
 * Builds the engine's paths by appending fixed names to the data folder, so "data" gives
 * "data\assets"; entry_point is left empty.
 */
#include "project_description.h"

#include <utility>

ProjectDescription MakeProjectDescription(const std::string& data_folder, std::vector<std::string> arguments)
{
    ProjectDescription project;
    project.assets_path = data_folder + "\\assets";
    project.icu_data_path = data_folder + "\\icudtl.dat";
    project.app_library_path = data_folder + "\\app.so";
    project.arguments = std::move(arguments);
    return project;
}
