#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "models/product/product.h"

class Connection;

// The stored catalogue as the product grid shows it: the products of one category (or all), in id
// order, read a page at a time from a place in that order, so the grid never holds the table.
namespace catalogueRows {

// Every product, or those whose pos_categ_id reads as `category` (an absent one reads "null").
struct Filter {
    std::optional<std::string> category;
    bool operator==(const Filter&) const = default;
};

// Where a page starts: `skip` rows after the first row whose id is at least `fromId`, or, read
// backwards, the rows just before the id `beforeId`.
struct Place {
    std::int64_t fromId = std::numeric_limits<std::int64_t>::min();
    std::int64_t skip = 0;
    std::optional<std::int64_t> beforeId;
};

// Creates the index the category filter reads, when the file has none yet.
void prepare(Connection& connection);

// How many products the filter shows; with `afterId`, only those with a greater id.
std::int64_t count(Connection& connection, const Filter& filter, std::optional<std::int64_t> afterId = {});

// Up to `limit` products of the filter from `place`, in id order.
std::vector<Product> page(Connection& connection, const Filter& filter, const Place& place, int limit);

} // namespace catalogueRows
