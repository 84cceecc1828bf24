#include "storage/database/product_rows.h"

#include <sqlite3.h>

#include <cstring>
#include <optional>

#include "storage/database/sql_rows.h"

namespace sql {

namespace {

using IntegerField = std::optional<std::int64_t> Product::*;
using TextField = std::optional<std::string> Product::*;
using AnyField = json::Json Product::*;

// Where one column goes in the record.
struct Column {
    IntegerField integer = nullptr;
    TextField text = nullptr;
    AnyField any = nullptr;
    bool unitCount = false;
};

Column columnNamed(const char* name)
{
    static const std::pair<const char*, IntegerField> integers[] = {{"id", &Product::id},
                                                                    {"uom_id", &Product::uom_id}};
    static const std::pair<const char*, TextField> texts[] = {
        {"discount", &Product::discount},
        {"uom_name", &Product::uom_name},
        {"barcode", &Product::barcode},
        {"image_url", &Product::image_url},
        {"price_tax_inclusive", &Product::price_tax_inclusive},
        {"price_tax_exclusive", &Product::price_tax_exclusive},
        {"unitTax", &Product::unitTax},
        {"unit_price", &Product::unit_price},
        {"lst_price", &Product::lst_price},
        {"display_name", &Product::display_name},
        {"default_code", &Product::default_code}};
    static const std::pair<const char*, AnyField> anys[] = {{"to_weight", &Product::to_weight},
                                                            {"pos_categ_id", &Product::pos_categ_id}};
    Column column;
    if (std::strcmp(name, "unit_count") == 0)
        column.unitCount = true;
    for (const auto& [key, field] : integers)
        if (std::strcmp(name, key) == 0)
            column.integer = field;
    for (const auto& [key, field] : texts)
        if (std::strcmp(name, key) == 0)
            column.text = field;
    for (const auto& [key, field] : anys)
        if (std::strcmp(name, key) == 0)
            column.any = field;
    return column;
}

std::string textAt(sqlite3_stmt* statement, int index)
{
    const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(statement, index));
    return std::string(data ? data : "", static_cast<std::size_t>(sqlite3_column_bytes(statement, index)));
}

// False when the column holds a kind the record's JSON reader would treat differently.
bool readColumn(sqlite3_stmt* statement, int index, const Column& column, Product& product)
{
    const int type = sqlite3_column_type(statement, index);
    if (type == SQLITE_NULL)
        return true; // as an absent key
    if (column.integer || column.unitCount) {
        if (type != SQLITE_INTEGER)
            return false;
        const std::int64_t value = sqlite3_column_int64(statement, index);
        if (column.unitCount)
            product.unit_count = value;
        else
            product.*column.integer = value;
    } else if (column.text) {
        if (type != SQLITE_TEXT)
            return false;
        product.*column.text = textAt(statement, index);
    } else if (column.any) {
        if (type == SQLITE_INTEGER)
            product.*column.any = static_cast<std::int64_t>(sqlite3_column_int64(statement, index));
        else if (type == SQLITE_FLOAT)
            product.*column.any = sqlite3_column_double(statement, index);
        else
            product.*column.any = textAt(statement, index);
    }
    return true;
}

std::vector<Column> columnsOf(const Statement& statement)
{
    std::vector<Column> columns;
    for (int i = 0; i < sqlite3_column_count(statement.handle()); ++i)
        columns.push_back(columnNamed(sqlite3_column_name(statement.handle(), i)));
    return columns;
}

Product productAt(const Statement& statement, const std::vector<Column>& columns)
{
    Product product;
    bool plain = true;
    for (std::size_t i = 0; plain && i < columns.size(); ++i)
        plain = readColumn(statement.handle(), static_cast<int>(i), columns[i], product);
    if (plain)
        return product;
    return Product::fromJson(readRow(statement));
}

std::string whereClause(const std::string& where)
{
    return where.empty() ? std::string() : " WHERE " + where;
}

} // namespace

std::vector<Product> selectProducts(Connection& connection, const std::string& table, const std::string& where,
                                    const std::vector<json::Json>& values)
{
    return queryProducts(connection, "SELECT * FROM " + table + whereClause(where), values);
}

std::vector<Product> queryProducts(Connection& connection, const std::string& sql,
                                   const std::vector<json::Json>& values)
{
    Statement statement(connection.handle(), sql);
    bindAll(statement, values);
    const std::vector<Column> columns = columnsOf(statement);
    std::vector<Product> products;
    while (statement.step())
        products.push_back(productAt(statement, columns));
    return products;
}

} // namespace sql
