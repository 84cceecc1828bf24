#pragma once

#include <QString>

class Connection;

// What a damaged store still holds that exists nowhere else: sales not uploaded yet, the current cart
// and the held carts. Everything readable of these is carried into the fresh store.
namespace store_salvage {

struct Outcome {
    int carriedOver = 0; // orders, cart lines and held carts now in the fresh store
    int unreadable = 0;  // rows (or runs of rows) that could not be read
};

// Reads `damagedFile` without changing it and writes what it could read into `fresh`, in one
// transaction.
Outcome carryOver(Connection& fresh, const QString& damagedFile);

} // namespace store_salvage
