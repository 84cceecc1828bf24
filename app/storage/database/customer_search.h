#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "models/common/json_fields.h"

class Connection;

// The customer search reads a trigram index (see trigram_index.h) over name, phone and street instead
// of scanning every customer. It finds the customers whose three columns, folded (search_fold.h), hold
// the folded keyword, in id order, a page at a time: what `LIKE '%keyword%'` finds and more.
namespace customerSearch {

// Creates the index and its triggers when the file has none yet, or one made with other options; the
// stored customers are noted for indexing, which catchUp does later.
void prepare(Connection& connection);

// Indexes the customers changed since the last time; inside the caller's transaction, if one is open.
void catchUp(Connection& connection);
// After a page of a download is written: indexes the changed customers once they are many.
void indexWritten(Connection& connection);

// Up to `limit` rows of `customers` after id `afterId` holding `keyword` (every row for an empty
// one), in id order.
std::vector<json::Json> page(Connection& connection, const std::string& keyword, std::int64_t afterId,
                             int limit);

} // namespace customerSearch
