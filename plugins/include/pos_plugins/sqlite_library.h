// The SQLite library the local database uses.
#pragma once

#include <pos_engine/pos_plugins.h>

#include <string>

namespace pos::plugins {

class SqliteLibrary {
public:
    static constexpr const char* kPluginName = POS_SQLITE_LIBRARY_PLUGIN_NAME;

    virtual ~SqliteLibrary() = default;

    // The library's version text, e.g. "3.40.1".
    virtual std::string Version() const = 0;
    // Opens and closes an in-memory database. On failure returns false and puts the reason into *error.
    virtual bool Check(std::string* error) const = 0;
};

} // namespace pos::plugins
