#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "models/common/json_fields.h"
#include "models/product/product.h"
#include "storage/database/sqlite_connection.h"

namespace sql {

// The rows of `SELECT * FROM <table> WHERE <where>` (all rows without `where`) as products, read
// column by column: a catalogue can hold tens of thousands of rows, and going through JSON objects
// took most of the time of reading them. A row holding a kind the record does not take is read through
// Product::fromJson, so it reads or fails exactly as any other record would.
std::vector<Product> selectProducts(Connection& connection, const std::string& table, const std::string& where,
                                    const std::vector<json::Json>& values);

// The rows of any query whose columns are those of the product tables, as products (as above).
std::vector<Product> queryProducts(Connection& connection, const std::string& sql,
                                   const std::vector<json::Json>& values);

} // namespace sql
