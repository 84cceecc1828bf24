#include <sqlite3.h>

#include <cstdio>

// The one C entry point the engine calls. The screens are not there yet: for now it checks that the
// SQLite library works, as start-up does before anything else, and reports what is missing.
extern "C" __attribute__((visibility("default"))) int pos_app_main(int argc, char** argv)
{
    (void)argc;
    (void)argv;
    sqlite3* db = nullptr;
    if (sqlite3_open(":memory:", &db) != SQLITE_OK) {
        std::fprintf(stderr, "SQLite cannot be used: %s\n", db ? sqlite3_errmsg(db) : "out of memory");
        sqlite3_close(db);
        return 1;
    }
    sqlite3_close(db);
    std::fprintf(stderr, "The screens of the till are not built yet.\n");
    return 0;
}
