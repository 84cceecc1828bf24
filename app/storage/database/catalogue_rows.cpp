/*
 * Builds the grid's SELECT statements from a filter and a place, binding ids, limits and category
 * text to ? marks instead of writing them into the SQL. Conditions and values are gathered in two
 * parallel lists, so a value has to be appended in the order its ? appears in the finished
 * statement. Both count and page start from the filter's condition and then add their own id
 * bound.
 */
#include "storage/database/catalogue_rows.h"

#include <algorithm>

#include "storage/database/product_rows.h"
#include "storage/database/sql_rows.h"
#include "storage/database/sqlite_connection.h"

namespace catalogueRows {

namespace {

// The filter's condition and its values, none for every product. The column holds text (TEXT
// affinity), so a category id compares as the text the grid compares.
std::vector<std::string> conditions(const Filter& filter, std::vector<json::Json>& values)
{
    if (!filter.category)
        return {};
    if (*filter.category == "null")
        return {"(pos_categ_id IS NULL OR pos_categ_id = 'null')"};
    values.emplace_back(*filter.category);
    return {"pos_categ_id = ?"};
}

// An empty list gives an empty clause, so the statement covers the whole table.
std::string where(const std::vector<std::string>& conditions)
{
    std::string clause;
    for (const std::string& condition : conditions)
        clause += (clause.empty() ? " WHERE " : " AND ") + condition;
    return clause;
}

} // namespace

void prepare(Connection& connection)
{
    connection.exec("CREATE INDEX IF NOT EXISTS products_category ON products (pos_categ_id)");
}

std::int64_t count(Connection& connection, const Filter& filter, std::optional<std::int64_t> afterId)
{
    std::vector<json::Json> values;
    std::vector<std::string> parts = conditions(filter, values);
    // Without an id bound the count reads the smallest index instead of the whole table.
    if (afterId) {
        parts.emplace_back("id > ?");
        values.emplace_back(*afterId);
    }
    const auto rows = sql::query(connection, "SELECT COUNT(*) AS n FROM products" + where(parts), values);
    return rows.empty() ? 0 : rows.front().value("n", std::int64_t(0));
}

std::vector<Product> page(Connection& connection, const Filter& filter, const Place& place, int limit)
{
    std::vector<json::Json> values;
    std::vector<std::string> parts = conditions(filter, values);
    if (place.beforeId) {
        parts.emplace_back("id < ?");
        values.emplace_back(*place.beforeId);
        values.emplace_back(limit);
        // Descending order picks the rows nearest to the bound: with ids 1 to 9, beforeId 7 and
        // limit 3, it reads 6, 5, 4, and the reverse returns 4, 5, 6. Ascending order would pick
        // 1, 2, 3.
        std::vector<Product> rows =
            sql::queryProducts(connection, "SELECT * FROM products" + where(parts) + " ORDER BY id DESC LIMIT ?", values);
        std::reverse(rows.begin(), rows.end());
        return rows;
    }
    parts.emplace_back("id >= ?");
    values.emplace_back(place.fromId);
    values.emplace_back(limit);
    values.emplace_back(place.skip);
    return sql::queryProducts(connection, "SELECT * FROM products" + where(parts) + " ORDER BY id LIMIT ? OFFSET ?",
                              values);
}

} // namespace catalogueRows
