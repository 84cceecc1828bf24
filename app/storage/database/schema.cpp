#include "storage/database/schema.h"

#include <stdexcept>

#include "storage/database/sql_rows.h"
#include "storage/database/catalogue_rows.h"
#include "storage/database/customer_search.h"
#include "storage/database/product_search.h"
#include "storage/database/sqlite_connection.h"
#include "storage/database/transaction.h"

namespace schema {

namespace {

std::vector<std::string> columnNames(std::string_view list)
{
    std::vector<std::string> names;
    list.remove_prefix(1); // "("
    list.remove_suffix(1); // ")"
    size_t start = 0;
    while (start <= list.size()) {
        size_t end = list.find(',', start);
        if (end == std::string_view::npos)
            end = list.size();
        std::string_view part = list.substr(start, end - start);
        const size_t first = part.find_first_not_of(' ');
        part.remove_prefix(first);
        names.emplace_back(part.substr(0, part.find(' ')));
        start = end + 1;
    }
    return names;
}

Table makeTable(std::string name, std::string columnList)
{
    auto columns = columnNames(columnList);
    return Table{std::move(name), std::move(columnList), std::move(columns)};
}

std::vector<Table> buildTables()
{
    // The cart and orders lists lack a blank after two of their commas; existing files hold this
    // exact text, so it stays as it is.
    return {
        makeTable("country", "(id INTEGER PRIMARY KEY, name TEXT, vat_label TEXT)"),
        makeTable("products",
                  "(id INTEGER PRIMARY KEY, uom_id INTEGER, unit_count INTEGER, display_name TEXT, "
                  "lst_price TEXT, unit_price TEXT, price_tax_exclusive TEXT, price_tax_inclusive TEXT, "
                  "unitTax TEXT, image_url TEXT, pos_categ_id TEXT, barcode TEXT, to_weight TEXT, "
                  "discount TEXT, uom_name TEXT, default_code TEXT)"),
        makeTable("customers",
                  "(id INTEGER PRIMARY KEY, name TEXT, street TEXT, state_id INTEGER, city TEXT, vat TEXT, "
                  "country_id INTEGER, property_product_pricelist INTEGER, phone TEXT, zip TEXT, "
                  "property_account_position_id TEXT, barcode TEXT, mobile TEXT, write_date TEXT, "
                  "email TEXT, sync_status TEXT)"),
        makeTable("cart",
                  "(id INTEGER PRIMARY KEY, uom_id INTEGER, unit_count INTEGER, display_name TEXT, "
                  "lst_price TEXT, unit_price TEXT, price_tax_exclusive TEXT, price_tax_inclusive TEXT, "
                  "unitTax TEXT,image_url TEXT, pos_categ_id TEXT, barcode TEXT, to_weight TEXT, "
                  "discount TEXT, uom_name TEXT,default_code TEXT)"),
        makeTable("payment_methods",
                  "(id INTEGER PRIMARY KEY, name TEXT, type TEXT, amountTendered TEXT, amountReturned TEXT)"),
        makeTable("orders", "(id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT, creation_date INTEGER, "
                            "status TEXT, content TEXT,sync_status TEXT)"),
        makeTable("hold_cart", "(id INTEGER PRIMARY KEY AUTOINCREMENT, date TEXT, holdModelList TEXT)"),
        makeTable("category",
                  "(id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT, parent_id TEXT, product_count INTEGER)"),
        makeTable("users",
                  "(id INTEGER PRIMARY KEY, name TEXT, pos_security_pin TEXT, agentProfileImage TEXT)"),
        makeTable("pricelist", "(id INTEGER PRIMARY KEY, name TEXT, data TEXT)"),
    };
}

} // namespace

const std::vector<Table>& tables()
{
    static const std::vector<Table> all = buildTables();
    return all;
}

const Table& table(std::string_view name)
{
    for (const auto& t : tables()) {
        if (t.name == name)
            return t;
    }
    throw std::out_of_range("no table " + std::string(name));
}

void prepare(Connection& connection)
{
    // WAL: a commit is in the log file before the statement returns, so it survives a crash of the
    // program; NORMAL syncs only at checkpoints, which keeps catalogue inserts fast. Order writes ask
    // for a full sync themselves.
    connection.exec("PRAGMA journal_mode=WAL");
    connection.exec("PRAGMA synchronous=NORMAL");
    // Another program holding the file briefly should not fail a statement at once.
    connection.exec("PRAGMA busy_timeout=5000");

    const auto version = sql::query(connection, "PRAGMA user_version");
    const int found = version.empty() ? 0 : version.front().value("user_version", 0);
    if (found == 0) {
        Transaction transaction(connection);
        for (const auto& t : tables())
            connection.exec(t.createStatement());
        connection.exec(kOrderUploads);
        connection.exec("PRAGMA user_version=" + std::to_string(kVersion));
        transaction.commit();
    } else if (found == 1) {
        Transaction transaction(connection);
        connection.exec(kOrderUploads);
        connection.exec("PRAGMA user_version=2");
        transaction.commit();
    }
    // The orders list reads its fields from this index alone; the rows hold every order's content.
    connection.exec("CREATE INDEX IF NOT EXISTS orders_listing ON orders (status, creation_date, name)");
    // The session report reads one session's orders among every order the till keeps.
    connection.exec(std::string("CREATE INDEX IF NOT EXISTS orders_session ON orders (") + kOrderSession + ")");
    catalogueRows::prepare(connection);
    customerSearch::prepare(connection);
    productSearch::prepare(connection);
}

} // namespace schema
