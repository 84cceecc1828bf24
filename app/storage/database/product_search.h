#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "models/product/product.h"

class Connection;

// The catalogue search reads trigram indexes (see trigram_index.h), one over name and reference and
// one over the barcode, instead of scanning every product; the barcode scan reads a plain index on the
// barcode. A page holds the products whose searched columns, folded (search_fold.h), hold the folded
// keyword, in id order: what `LIKE '%keyword%'` finds and more ("creme" finds "Crème").
namespace productSearch {

enum class Field { NameOrCode, Barcode };

// Creates the indexes and the triggers when the file has none yet. The stored products are noted
// for indexing, which catchUp does later (a large catalogue takes a while: see indexSome).
void prepare(Connection& connection);

// Indexes the products changed since the last time; inside the caller's transaction, if one is open.
void catchUp(Connection& connection);
// After a page of a download is written: indexes the changed products once they are many.
void indexWritten(Connection& connection);
struct IndexStep {
    std::int64_t indexed = 0;
    std::int64_t waiting = 0;
};
// Indexes at most `most` of them, in one transaction; the products still waiting.
IndexStep indexSome(Connection& connection, std::int64_t most);

// Up to `limit` products after id `afterId` whose `field` holds `keyword`, in id order.
std::vector<Product> page(Connection& connection, Field field, const std::string& keyword,
                          std::int64_t afterId, int limit);

} // namespace productSearch
