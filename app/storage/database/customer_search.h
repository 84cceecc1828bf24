#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "models/common/json_fields.h"

class Connection;

// The customer search reads an index instead of scanning every customer: a trigram index over name,
// phone and street. Triggers on the `customers` table note every row any write changes, and the index
// takes them in before it is read. It finds what `LIKE '%keyword%'` finds on those three columns, in
// id order, a page at a time.
namespace customerSearch {

// Creates the index and its triggers when the file has none yet, filled from the stored customers.
void prepare(Connection& connection);

// Indexes the customers changed since the last time; one statement for all of them.
void catchUp(Connection& connection);

// Up to `limit` rows of `customers` after id `afterId` holding `keyword` (every row for an empty
// one), in id order.
std::vector<json::Json> page(Connection& connection, const std::string& keyword, std::int64_t afterId,
                             int limit);

} // namespace customerSearch
