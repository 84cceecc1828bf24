// The SQLite library, linked into this plugin so the application finds the one the host ships.
#include <pos_engine/pos_plugin_registrar.h>
#include <pos_engine/pos_plugins.h>
#include <pos_plugins/sqlite_library.h>

#include <sqlite3.h>

namespace {

// Answers from the SQLite this plugin is linked with and keeps no state, so each check opens a
// connection of its own.
class LinkedSqliteLibrary final : public pos::plugins::SqliteLibrary {
public:
    std::string Version() const override { return sqlite3_libversion(); }

    bool Check(std::string* error) const override
    {
        sqlite3* database = nullptr;
        const int result = sqlite3_open(":memory:", &database);
        if (result != SQLITE_OK) {
            // SQLite normally gives a handle even when opening fails, and its message is the
            // fuller one. Without a handle, only the result code can be turned into text.
            if (error != nullptr) {
                *error = std::string("SQLite cannot open an in-memory database: ") +
                         (database != nullptr ? sqlite3_errmsg(database) : sqlite3_errstr(result));
            }
            // Closed after the message is copied, because that text belongs to the connection;
            // closing a null handle does nothing.
            sqlite3_close(database);
            return false;
        }
        sqlite3_close(database);
        return true;
    }
};

} // namespace

void SqliteLibraryPluginRegisterWithRegistrar(PosPluginRegistrarRef registrar)
{
    if (registrar == nullptr) {
        return;
    }
    // Kept as the interface type, which the deleter casts back to.
    pos::plugins::SqliteLibrary* library = new LinkedSqliteLibrary();
    PosPluginRegistrarPublish(registrar, library,
                              [](void* object) { delete static_cast<pos::plugins::SqliteLibrary*>(object); });
}
