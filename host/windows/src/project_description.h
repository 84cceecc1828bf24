#pragma once

#include <string>
#include <vector>

// What the engine is started with. Paths are relative; the engine resolves them against the program's folder.
struct ProjectDescription {
    std::string assets_path;
    std::string icu_data_path;
    std::string app_library_path;
    std::string entry_point; // empty: the application's default entry point
    std::vector<std::string> arguments;
};

ProjectDescription MakeProjectDescription(const std::string& data_folder, std::vector<std::string> arguments);
