#pragma once

#include <QString>

#include <memory>

class Connection;

// Opening the database file of the data folder. The folder is made private when the store creates
// it, and the files private always: the store holds customers' personal data.
namespace store_file {

// The store as opened, and where a damaged file was put (empty when the file was sound).
struct Opened {
    std::unique_ptr<Connection> connection;
    QString setAside;
};

// Opens `file` with the schema ready. A file SQLite cannot read, or that fails a quick integrity
// check, is renamed "<file>.damaged-<time>" (with its journal files) and a fresh store takes its place.
Opened open(const QString& folder, const QString& file);

} // namespace store_file
