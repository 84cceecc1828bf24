// What the host hands the engine: where the application and its assets are, and its arguments.
#pragma once

#include <pos_engine/pos_engine.h>

#include <string>
#include <vector>

struct ProjectDescription {
    std::string assets_path;
    std::string icu_data_path;
    std::string app_library_path;
    std::vector<std::string> arguments;

    // Points into this description: valid while it lives unchanged.
    PosEngineProperties Properties(std::vector<const char*>& argv_storage) const;
};

// The paths stay relative to the program's folder; the engine resolves them.
ProjectDescription MakeProjectDescription(const std::string& data_folder, std::vector<std::string> arguments);

// The program's own arguments, without its path, in order. Linux hands them over as bytes, which on a
// UTF-8 system already are the UTF-8 texts the application expects.
std::vector<std::string> EntryPointArguments(int argc, char** argv);
