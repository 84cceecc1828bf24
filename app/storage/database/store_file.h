#pragma once

#include <QString>

#include <memory>

class Connection;

// Opening the database file of the data folder. The folder is made private when the store creates
// it, and the files private always: the store holds customers' personal data.
namespace store_file {

// Where a damaged file was put (empty when the file was sound), and what came over from it.
struct Damage {
    QString setAside;
    int carriedOver = 0;
    int unreadable = 0;
};

// The store as opened.
struct Opened {
    std::unique_ptr<Connection> connection;
    Damage damage;
};

// Opens `file` with the schema ready. A file SQLite cannot read, or that fails a quick integrity
// check (run unless the till closed the file itself and nothing wrote to it since), is renamed "<file>.damaged-<time>" (with its journal files) and a fresh store takes its
// place, holding every unsent order, cart line and held cart that could still be read.
Opened open(const QString& folder, const QString& file);

// Called once the till has closed `file`: marks it as closed cleanly, so the next start need not check it.
void markClosed(const QString& file);

} // namespace store_file
